#pragma once

#include <string>

#include "engine/device/Device.h"

namespace dj {

// The desktop device: SDL's per-user preference folder for the save files
// (unless a folder is given), SDL's preferred locale for the language, and the
// system's browser for addresses (none on SDL's dummy video driver).
class SdlDevice : public BasicDevice {
  public:
    // dataDir and language override the system's when not empty.
    SdlDevice(const std::string& dataDir, const std::string& assetsDir, const std::string& language);
    void openUrl(const std::string& url) override;
    // -1 keeps the screen awake (the screen saver off) while the game runs.
    void setSleepTimeout(int timeout) override;
    // The browser's vibration where the page has one; nothing on a desktop.
    void vibrate(int milliseconds) override;

    static std::string preferredLanguage();
};

}  // namespace dj
