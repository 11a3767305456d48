/*
 * Sends one reminder at scene start, built from a row of a fixed table whose texts are translated
 * at that moment. HandleAndroidNotif sets the order: the channel is registered before the first
 * send, because both sends name its id. The second send happens only when the service reports the
 * first as scheduled.
 */
#include "game/services/NotificationManager.h"

#include <array>
#include <string_view>

#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"

namespace dj {

namespace {

// title and body hold translation keys, not display text; getRandomAndroidNotif resolves them when
// it builds the reminder.
struct Variant {
    std::string_view title;
    std::string_view body;
    const char* largeIcon;
};

constexpr std::array<Variant, 3> kVariants{{
    {textid::NotificationTitleJumpHigh, textid::NotificationBodyMakingPerfect, "app_icon_large_trampoline"},
    {textid::NotificationTitleNewLevels, textid::NotificationBodyCollectStars, "app_icon_large_character"},
    {textid::NotificationTitleMissYou, textid::NotificationBodyJumpHigh, "app_icon_large_reminder"},
}};

}  // namespace

NotificationChannel NotificationManager::reminderChannel(World& world) {
    NotificationChannel channel;
    // The same constant goes to sendNotification, so the reminder and its channel stay matched.
    channel.id = channelId;
    // A phone lists the channel in its notification settings, in the player's language.
    channel.name = TranslatorManager::Text(world, textid::NotificationChannelName);
    channel.description = TranslatorManager::Text(world, textid::NotificationChannelDescription);
    channel.importance = NotificationImportance::Default;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.vibrationPattern = {};
    channel.lockScreenVisibility = LockScreenVisibility::Private;
    return channel;
}

void NotificationManager::start() {
    HandleAndroidNotif();
}

void NotificationManager::HandleAndroidNotif() {
    NotificationService& service = world().notifications();
    service.cancelAllDisplayed();
    service.registerChannel(reminderChannel(world()));
    // Drawn once and kept, so the second send repeats the same variant and fire time instead of
    // drawing anew.
    const Notification reminder = getRandomAndroidNotif();
    const int id = service.sendNotification(reminder, channelId);
    // With any other status the first send stands and cancelAll is not called.
    if (service.checkStatus(id) == NotificationStatus::Scheduled) {
        // Takes the reminders of earlier starts with it, and the one just sent.
        service.cancelAll();
        service.sendNotification(reminder, channelId);
    }
}

Notification NotificationManager::getRandomAndroidNotif() {
    // The draw counts from 1 and is shifted to a table index: 1 picks the first row, 3 the last.
    // The bound is written out, so a row added to kVariants is not drawn until it is raised.
    const Variant& variant = kVariants[static_cast<std::size_t>(world().random().range(1, 3) - 1)];
    Notification n;
    n.title = TranslatorManager::Text(world(), variant.title);
    n.text = TranslatorManager::Text(world(), variant.body);
    n.smallIcon = "app_icon_small";
    n.largeIcon = variant.largeIcon;
    // 24 hours come to 86400 seconds, counted from the device's local time and multiplied in 64
    // bits.
    n.fireTime = world().device().localNow().plusSeconds(std::int64_t{kReminderHours} * 3600);
    n.style = NotificationStyle::BigText;
    n.number = 1;
    return n;
}

}  // namespace dj
