#pragma once

#include <memory>
#include <string>

#include "engine/services/LocalNotificationService.h"

namespace dj {

class Log;

// Shows delivered notifications through the desktop's notification daemon.
// Null where the build has no way to reach one, or none answers: then nothing
// is shown and nothing fails. Icons are the SVG files of `iconFolder`, by name.
std::unique_ptr<NotificationPresenter> openDesktopNotifier(const std::string& appName,
                                                           const std::string& iconFolder, Log& log);

}  // namespace dj
