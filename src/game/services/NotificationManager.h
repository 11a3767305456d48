#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/services/NotificationService.h"

namespace dj {

// Keeps one reminder pending on the phone. At every start of the scene it
// clears the notifications shown so far, registers the reminder channel and
// schedules a reminder 24 hours ahead, in one of three variants in the
// device's language; older pending reminders are cancelled and the new one
// sent again, where the service can tell that it is scheduled.
class NotificationManager : public Component {
  public:
    static inline const std::string channelId = "channel_id";
    static constexpr int kReminderHours = 24;

    // The reminder channel, as it is registered at every start.
    static NotificationChannel reminderChannel(World& world);

    void HandleAndroidNotif();
    // One of the three reminders, drawn at random, due 24 hours from now.
    Notification getRandomAndroidNotif();

  protected:
    void start() override;
};

}  // namespace dj
