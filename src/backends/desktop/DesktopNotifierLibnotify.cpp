// The desktop notifier through libnotify, which talks to the session's
// notification daemon over D-Bus.
#include <libnotify/notify.h>

#include <map>

#include "backends/desktop/DesktopNotifier.h"
#include "engine/device/Log.h"

namespace dj {
namespace {

// Holds one libnotify object per notification id in shown_ and owns a reference to each, released
// on close, on replacement or in the destructor. It expects notify_init() to have succeeded
// already, and its destructor makes the matching notify_uninit() call.
class LibnotifyNotifier : public NotificationPresenter {
  public:
    LibnotifyNotifier(std::string iconFolder, Log& log) : iconFolder_(std::move(iconFolder)), log_(log) {}
    ~LibnotifyNotifier() override {
        for (auto& [id, shown] : shown_) g_object_unref(shown);
        notify_uninit();
    }
    LibnotifyNotifier(const LibnotifyNotifier&) = delete;
    LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;

    void show(int id, const Notification& n) override {
        // An id shown again replaces its earlier notification. Without this, the assignment to
        // shown_ below would overwrite the old pointer and leak its reference.
        close(id);
        NotifyNotification* shown =
            notify_notification_new(n.title.c_str(), n.text.c_str(), iconPath(n.smallIcon).c_str());
        // The new variant is floating and the hint takes it over, so it is not released here.
        if (!n.largeIcon.empty())
            notify_notification_set_hint(shown, "image-path",
                                         g_variant_new_string(iconPath(n.largeIcon).c_str()));
        notify_notification_set_urgency(shown, NOTIFY_URGENCY_NORMAL);
        GError* error = nullptr;
        // A notification that failed to show is never entered in shown_, so a later close() of its
        // id does nothing.
        if (!notify_notification_show(shown, &error)) {
            report("cannot show a notification", error);
            g_object_unref(shown);
            return;
        }
        shown_[id] = shown;
    }

    void close(int id) override {
        const auto it = shown_.find(id);
        if (it == shown_.end()) return;
        GError* error = nullptr;
        // The entry and its reference go even when the daemon refuses the close.
        if (!notify_notification_close(it->second, &error)) report("cannot close a notification", error);
        g_object_unref(it->second);
        shown_.erase(it);
    }

  private:
    // With folder "icons", the name "bell" gives "icons/bell.svg"; an empty name gives an empty
    // path, not "icons/.svg".
    std::string iconPath(const std::string& name) const {
        return name.empty() ? std::string() : iconFolder_ + "/" + name + ".svg";
    }
    // Takes ownership of the error and frees it, so callers must not touch it afterwards; null is
    // accepted.
    void report(const char* what, GError* error) {
        log_.info(std::string(what) + ": " + (error ? error->message : "no reason given"));
        if (error) g_error_free(error);
    }

    std::string iconFolder_;
    Log& log_;
    std::map<int, NotifyNotification*> shown_;
};

}  // namespace

std::unique_ptr<NotificationPresenter> openDesktopNotifier(const std::string& appName,
                                                           const std::string& iconFolder, Log& log) {
    if (!notify_init(appName.c_str())) return nullptr;
    // Asks the daemon who it is: the one call that tells whether one answers.
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *specVersion = nullptr;
    // On failure the library is shut down here, as no notifier exists to do it.
    if (!notify_get_server_info(&name, &vendor, &version, &specVersion)) {
        notify_uninit();
        log.info("no desktop notification daemon: reminders are kept but not shown");
        return nullptr;
    }
    log.info(std::string("desktop notifications through ") + (name ? name : "a daemon"));
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(specVersion);
    return std::make_unique<LibnotifyNotifier>(iconFolder, log);
}

}  // namespace dj
