// The desktop notifier of a build without libnotify: there is none.
#include "backends/desktop/DesktopNotifier.h"

namespace dj {

std::unique_ptr<NotificationPresenter> openDesktopNotifier(const std::string&, const std::string&, Log&) {
    return nullptr;
}

}  // namespace dj
