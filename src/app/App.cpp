#include "app/App.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "app/RunSummary.h"
#include "app/UiOverlay.h"
#include "backends/sdl/SdlDevice.h"
#include "backends/sdl/SdlMixerAudio.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "devscenes/DemoScene.h"
#include "devscenes/GalleryScene.h"
#include "engine/audio/AudioBackend.h"
#include "engine/device/Device.h"
#include "engine/device/Log.h"
#include "engine/render/FontCatalog.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/StateHash.h"
#include "engine/scene/World.h"
#include "engine/services/LocalAdService.h"
#include "game/art/GameFonts.h"
#include "game/art/HouseAd.h"
#include "game/core/SystemLanguage.h"
#include "game/scene/GameScene.h"
#include "game/services/AdsManager.h"

namespace dj {

namespace {
// SDL_Quit after everything made with SDL is gone.
struct SdlSession {
    bool ok = false;
    explicit SdlSession(Uint32 flags) { ok = SDL_Init(flags) == 0; }
    ~SdlSession() { SDL_Quit(); }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
}  // namespace

// The game's scenes come first: "GameScene" has build index 0, which a new
// run reloads.
void registerAllScenes(World& world) {
    registerGameScenes(world);
    registerDemoScene(world);
    registerGalleryScene(world);
}

const char* defaultScene(const World& world) {
    return world.hasScene("GameScene") ? "GameScene" : "Gallery";
}

std::string languageForChoice(const std::string& choice, const Device& device, Log& log) {
    const auto language = chosenLanguage(choice);
    if (!language) {
        log.error("--lang " + choice + " names no language the game knows; the texts are in English");
        return "en";
    }
    std::string code(translationCode(*language));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string path = "Translations/" + code;
    if (!device.readResource(path + ".txt") && !device.readResource(path))
        log.error("--lang " + choice + ": no translation for " + std::string(languageName(*language)) + " (" +
                  path + ".txt); the texts are in English");
    return std::string(languageName(*language));
}

int runApp(const Options& options) {
    // Headless: SDL's dummy video driver, no sound device at all.
    if (options.headless) setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlSession sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl.ok) {
        std::fprintf(stderr, "driftjump: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }

    const std::string assets = options.assetsDir.empty() ? DRIFTJUMP_ASSETS_DIR : options.assetsDir;
    std::unique_ptr<SdlMixerAudio> sound;  // outlives the world, whose sources talk to it
    LocalAdSettings adSettings;
    adSettings.mode = LocalAdSettings::parseMode(options.adsMode).value_or(LocalAdSettings::Mode::Ok);
    adSettings.readyAfter = options.adsReadyAfter;
    HouseAd houseAd;
    // Outlives the world, whose AdsManager listens to it.
    LocalAdService ads(AdsManager::localPlacements(), adSettings, &houseAd);
    World world;
    world.log().verbose = options.verbose;
    world.setAds(&ads);
    world.random().seed(options.seedGiven ? options.seed : 1);
    SdlDevice device(options.dataDir, assets, "");
    if (!options.language.empty())
        device.setLanguage(languageForChoice(options.language, device, world.log()));
    world.setDevice(&device);
    if (!options.headless) {
        sound = SdlMixerAudio::open(world.log());
        if (sound) world.setAudio(sound.get());
    }

    auto settings = SdlRenderBackend::Settings::fromAssets(assets, gameFonts(), &world.log());
    if (!options.fontsDir.empty()) settings.fonts.setOverrideFolder(options.fontsDir);

    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SdlRenderBackend> target;
    if (options.headless) {
        target = SdlRenderBackend::offscreen(options.windowWidth, options.windowHeight, std::move(settings));
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window.reset(SDL_CreateWindow("Driftjump", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.windowWidth, options.windowHeight, flags));
        if (window) target = SdlRenderBackend::forWindow(window.get(), options.vsync, std::move(settings));
    }
    if (!target) {
        std::fprintf(stderr, "driftjump: cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }

    SceneRenderer renderer;
    installUiOverlay(renderer);
    registerAllScenes(world);
    const std::string scene = options.scene.empty() ? defaultScene(world) : options.scene;
    if (!world.hasScene(scene)) {
        std::fprintf(stderr, "driftjump: no scene named %s\n", scene.c_str());
        return 2;
    }
    world.screen().setSize(target->size());
    world.loadSceneNow(scene);

    RunSummary summary;
    summary.attach(world);
    std::optional<Autoplay> bot;
    if (options.autoplay) bot.emplace(world);

    FrameLoop loop(world, *target, renderer, options);
    loop.setWindow(window.get());
    loop.setAudio(sound.get());
    loop.setAds(&ads);
    loop.setVsync(options.vsync && target->vsync());
    loop.beforeFrame = [&] {
        if (bot) bot->beforeFrame();
    };
    loop.afterFrame = [&] { summary.afterFrame(world); };
    const bool ok = options.headless ? loop.runHeadless() : loop.runWindowed();

    if (options.summary) std::printf("%s\n", summary.json(world).c_str());
    return ok ? 0 : 1;
}

}  // namespace dj
