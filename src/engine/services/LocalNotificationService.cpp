/*
 * Keeps channels and notifications in memory and rewrites them whole to one file in the device's
 * data folder whenever they change. A notification turns from scheduled to delivered only in
 * deliverDue(), which loading, ticking, sending and status checks all go through. Loading replaces
 * whatever is in memory, so it has to come before channels are registered or notifications sent.
 */
#include "engine/services/LocalNotificationService.h"

#include <algorithm>
#include <span>

#include "nrbf/DataFolder.h"

namespace dj {

LocalNotificationService::LocalNotificationService(const Device& device, NotificationPresenter* presenter,
                                                   LocalNotificationSettings settings)
    : device_(device), presenter_(presenter), settings_(settings) {}

LocalNotificationService::~LocalNotificationService() = default;

nrbf::DataFolder& LocalNotificationService::folder() {
    if (folder_) return *folder_;
    // A lent folder wins; otherwise the service's own one is rebuilt once the device's data path
    // differs from the one it was made for.
    if (!own_ || own_->folder() != device_.dataPath())
        own_ = std::make_unique<nrbf::DataFolder>(device_.dataPath(), true);
    return *own_;
}

std::string LocalNotificationService::path() const {
    return device_.dataPath() + kFileName;
}

void LocalNotificationService::load() {
    state_ = {};
    setAsidePath_.clear();
    const nrbf::FileRead read = folder().read(kFileName, kMaxFileSize);
    std::string problem = read.why;
    if (read.state == nrbf::FileRead::State::Read) {
        if (auto file = parseNotificationFile(std::string(read.bytes.begin(), read.bytes.end())))
            state_ = std::move(file).value();
        else
            problem = file.error();
    }
    // A missing file is a normal first run. Otherwise a failed read and a failed parse both end
    // here with state_ still empty, and the old file is moved away before save() writes under the
    // same name.
    if (read.state != nrbf::FileRead::State::Missing && !problem.empty()) {
        lastError_ = folder().setAside(kFileName, "the reminders' file", problem, &setAsidePath_);
        save();
    }
    deliverDue();
}

void LocalNotificationService::tick(double realDelta) {
    // A negative delta counts as zero. The excess over a second is dropped, not carried: two ticks
    // of 0.6 reach 1.2, look once and start again from 0.
    sinceLook_ += std::max(realDelta, 0.0);
    if (sinceLook_ < 1.0) return;
    sinceLook_ = 0.0;
    deliverDue();
}

// By the wall clock as it reads now, whichever way it has jumped since the
// notification was sent: one whose time has not come stays scheduled.
void LocalNotificationService::deliverDue() {
    const std::int64_t now = device_.localNow().ticks;
    bool changed = false;
    for (auto& n : state_.notifications) {
        if (n.state != StoredNotification::State::Scheduled || n.notification.fireTime.ticks > now) continue;
        n.state = StoredNotification::State::Delivered;
        changed = true;
        // Runs while the list is being iterated, so a presenter must not send or cancel
        // notifications from inside show().
        if (presenter_) presenter_->show(n.id, n.notification);
    }
    if (changed) save();
}

void LocalNotificationService::registerChannel(const NotificationChannel& channel) {
    auto& channels = state_.channels;
    const auto it =
        std::find_if(channels.begin(), channels.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels.end()) {
        // Registering an identical channel again costs no file write.
        if (*it == channel) return;
        *it = channel;
    } else {
        channels.push_back(channel);
    }
    save();
}

int LocalNotificationService::sendNotification(const Notification& notification,
                                               const std::string& channelId) {
    // The id is used up even when the notification is dropped, which is why the state is saved in
    // both cases.
    const int id = state_.nextId++;
    const bool known = std::any_of(state_.channels.begin(), state_.channels.end(),
                                   [&](const auto& c) { return c.id == channelId; });
    // As on the phone, a notification for a channel that does not exist is dropped.
    if (known)
        state_.notifications.push_back({id, channelId, StoredNotification::State::Scheduled, notification});
    save();
    if (known) deliverDue();
    return id;
}

NotificationStatus LocalNotificationService::checkStatus(int id) {
    if (!settings_.reportsStatus) return NotificationStatus::Unknown;
    // Catches a fire time that passed between two ticks, so the answer does not lag by up to a
    // second.
    deliverDue();
    for (const auto& n : state_.notifications)
        if (n.id == id)
            return n.state == StoredNotification::State::Scheduled ? NotificationStatus::Scheduled
                                                                   : NotificationStatus::Delivered;
    return NotificationStatus::Unknown;
}

void LocalNotificationService::cancelAllDisplayed() {
    auto& all = state_.notifications;
    // Scheduled ones move to the front in their old order: delivered 1, scheduled 2, delivered 3
    // becomes 2, 1, 3, and then 1 and 3 are closed and erased.
    const auto shown = std::stable_partition(all.begin(), all.end(), [](const auto& n) {
        return n.state == StoredNotification::State::Scheduled;
    });
    if (shown == all.end()) return;
    if (presenter_)
        for (auto it = shown; it != all.end(); ++it) presenter_->close(it->id);
    all.erase(shown, all.end());
    save();
}

void LocalNotificationService::cancelAll() {
    if (state_.notifications.empty()) return;
    if (presenter_)
        for (const auto& n : state_.notifications)
            if (n.state == StoredNotification::State::Delivered) presenter_->close(n.id);
    // Channels and nextId stay, so later notifications do not reuse the cancelled ids.
    state_.notifications.clear();
    save();
}

std::vector<StoredNotification> LocalNotificationService::pending() const {
    std::vector<StoredNotification> out;
    for (const auto& n : state_.notifications)
        if (n.state == StoredNotification::State::Scheduled) out.push_back(n);
    return out;
}

void LocalNotificationService::save() {
    const std::string text = formatNotificationFile(state_);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto saved = folder().write(kFileName, std::span(bytes, text.size()));
    // A later successful write does not clear lastError_.
    if (!saved) lastError_ = "cannot write " + path() + ": " + saved.error();
}

}  // namespace dj
