#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "engine/services/NotificationService.h"

namespace dj {

// A notification as the desktop's notification service keeps it.
struct StoredNotification {
    enum class State { Scheduled, Delivered };
    int id = 0;
    std::string channel;
    State state = State::Scheduled;
    Notification notification;

    bool operator==(const StoredNotification&) const = default;
};

// Everything the desktop's notification service keeps between runs.
struct NotificationFile {
    int nextId = 1;  // the identifier the next notification gets
    std::vector<NotificationChannel> channels;
    std::vector<StoredNotification> notifications;  // in the order they were sent

    bool operator==(const NotificationFile&) const = default;
};

// The file as text: a header line, then one line per channel and per
// notification, fields separated by tabs; tabs, line breaks and backslashes
// inside a field are written as \t, \n and \\.
std::string formatNotificationFile(const NotificationFile& file);
// The file, or the reason the text is not such a file throughout.
Result<NotificationFile> parseNotificationFile(std::string_view text);

}  // namespace dj
