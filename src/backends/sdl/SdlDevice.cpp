/*
 * Settles the save folder, the assets folder and the language once, in the constructor, through
 * setters it inherits. Sleep and address requests go to BasicDevice first, then to SDL if its
 * video state allows.
 */
#include "backends/sdl/SdlDevice.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#ifdef __EMSCRIPTEN__
// A phone's browser buzzes for the page where it can (not on every browser).
EM_JS(void, browserVibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
#endif

namespace dj {

SdlDevice::SdlDevice(const std::string& dataDir, const std::string& assetsDir, const std::string& language) {
    std::string dir = dataDir;
    if (dir.empty()) {
        // SDL allocates this path, so it is copied before being freed; its trailing slash is
        // trimmed below.
        if (char* pref = SDL_GetPrefPath("Driftjump", "Driftjump")) {
            dir = pref;
            SDL_free(pref);
        } else {
            dir = ".";
        }
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // With an error code, a folder that can't be made doesn't throw, and the path is set
    // regardless.
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    setDataPath(dir);
    setAssetsPath(assetsDir);
    setLanguage(language.empty() ? preferredLanguage() : language);
}

std::string SdlDevice::preferredLanguage() {
    std::string code = "en";
    // The list ends in an entry with a null language, so an empty one keeps "en"; one free
    // releases it whole.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    return code.substr(0, 2);
}

void SdlDevice::setSleepTimeout(int timeout) {
    BasicDevice::setSleepTimeout(timeout);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Any negative timeout counts, not just -1.
    if (timeout < 0)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void SdlDevice::vibrate([[maybe_unused]] int milliseconds) {
#ifdef __EMSCRIPTEN__
    browserVibrate(milliseconds);
#endif
}

void SdlDevice::openUrl(const std::string& url) {
    BasicDevice::openUrl(url);
    // Without a display (headless runs) no browser is started.
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is null before video starts, and a string_view can't be built from null.
    if (driver && std::string_view(driver) == "dummy") return;
    SDL_OpenURL(url.c_str());
}

}  // namespace dj
