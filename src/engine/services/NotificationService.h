#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/device/Device.h"

namespace dj {

// Levels of a channel's importance, as the phone numbers them.
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

// What a locked screen shows of a notification.
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

// A channel that notifications are sent on; the user can silence each one.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;  // milliseconds, off and on in turn; empty: none
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;

    bool operator==(const NotificationChannel&) const = default;
};

enum class NotificationStyle { None, BigText };

// A notification to show at `fireTime`. Icons are named: icons packaged with
// the app. Everything left at its default is unset.
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalDateTime fireTime;
    NotificationStyle style = NotificationStyle::None;
    int number = 0;  // the badge count; 0: none
    bool shouldAutoCancel = false;
    bool usesStopwatch = false;
    std::string group;
    bool groupSummary = false;
    std::string sortKey;
    std::string intentData;
    bool showTimestamp = false;
    std::optional<Color> color;
    std::int64_t repeatIntervalSeconds = 0;  // 0: fires once

    bool operator==(const Notification&) const = default;
};

// What the service knows of a sent notification.
enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

// The phone's local notification service: notifications that it shows at
// their fire time, also when the app is not running.
class NotificationService {
  public:
    virtual ~NotificationService() = default;

    // Adds the channel, or updates the one with its identifier.
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Schedules `notification` on a registered channel; returns its identifier.
    virtual int sendNotification(const Notification& notification, const std::string& channelId) = 0;
    virtual NotificationStatus checkStatus(int id) = 0;
    // Removes the notifications that are shown; scheduled ones stay.
    virtual void cancelAllDisplayed() = 0;
    // Removes every notification, scheduled or shown.
    virtual void cancelAll() = 0;
};

// The service where a build has none: nothing is kept, every status unavailable.
class NoNotificationService : public NotificationService {
  public:
    void registerChannel(const NotificationChannel&) override {}
    int sendNotification(const Notification&, const std::string&) override { return ++lastId_; }
    NotificationStatus checkStatus(int) override { return NotificationStatus::Unavailable; }
    void cancelAllDisplayed() override {}
    void cancelAll() override {}

  private:
    int lastId_ = 0;
};

}  // namespace dj
