#pragma once

#include <string>
#include <vector>

#include "engine/services/NotificationService.h"

namespace dj::testing {

// A notification service that answers every status check with `status` and
// writes down each call as a line: "cancel displayed", "channel channel_id",
// "send 1 channel_id", "status 1", "cancel all".
class ScriptedNotifications : public NotificationService {
  public:
    void registerChannel(const NotificationChannel& channel) override {
        calls.push_back("channel " + channel.id);
        channels.push_back(channel);
    }
    int sendNotification(const Notification& notification, const std::string& channelId) override {
        sent.push_back(notification);
        calls.push_back("send " + std::to_string(sent.size()) + " " + channelId);
        return static_cast<int>(sent.size());
    }
    NotificationStatus checkStatus(int id) override {
        calls.push_back("status " + std::to_string(id));
        return status;
    }
    void cancelAllDisplayed() override { calls.push_back("cancel displayed"); }
    void cancelAll() override { calls.push_back("cancel all"); }

    NotificationStatus status = NotificationStatus::Scheduled;
    std::vector<std::string> calls;
    std::vector<NotificationChannel> channels;
    std::vector<Notification> sent;
};

}  // namespace dj::testing
