#include "app/App.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "app/Recording.h"
#include "app/RunSummary.h"
#include "app/StartupPhases.h"
#include "app/UiOverlay.h"
#include "backends/desktop/DesktopNotifier.h"
#include "backends/sdl/SdlDevice.h"
#include "backends/sdl/SdlMixerAudio.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "devscenes/DemoScene.h"
#include "devscenes/GalleryScene.h"
#include "engine/audio/AudioBackend.h"
#include "engine/device/Device.h"
#include "engine/device/Log.h"
#include "engine/render/ArtPlan.h"
#include "engine/render/FontCatalog.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/StateHash.h"
#include "engine/scene/World.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalNotificationService.h"
#include "engine/services/LocalReviewService.h"
#include "game/art/GameFonts.h"
#include "game/art/HouseAd.h"
#include "game/art/ReviewSheet.h"
#include "game/core/SystemLanguage.h"
#include "game/player/Controller.h"
#include "game/replay/DailyClimb.h"
#include "game/scene/GameScene.h"
#include "game/services/AdsManager.h"
#include "game/services/RateMe.h"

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

std::string assetsFolder(const Options& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path installed = std::filesystem::path(base) / DRIFTJUMP_INSTALLED_ASSETS;
        SDL_free(base);
        std::error_code ignored;
        if (std::filesystem::is_directory(installed / "Translations", ignored))
            return installed.lexically_normal().string();
    }
    return DRIFTJUMP_ASSETS_DIR;
}

int runApp(const Options& asked) {
    // A replay plays its recording's session, in a data folder of its own.
    ReplaySource replay;
    const bool replaying = !asked.replay.empty();
    if (replaying) {
        std::string error;
        if (!replay.load(asked.replay, error)) {
            std::fprintf(stderr, "driftjump: %s\n", error.c_str());
            return 2;
        }
    }
    const Options options = replaying ? replay.optionsFor(asked) : asked;
    StartupPhases phases;
    // Headless: SDL's dummy video driver, no sound device at all.
    if (options.headless) setenv("SDL_VIDEODRIVER", "dummy", 1);
    // A phone's back button reaches the game as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SdlSession sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl.ok) {
        std::fprintf(stderr, "driftjump: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    phases.done("SDL");

    const std::string assets = assetsFolder(options);
    // The device and the services outlive the world, whose components use them.
    SdlDevice device(options.dataDir, assets, "");
    std::unique_ptr<SdlMixerAudio> sound;
    LocalAdSettings adSettings;
    adSettings.mode = LocalAdSettings::parseMode(options.adsMode).value_or(LocalAdSettings::Mode::Ok);
    adSettings.readyAfter = options.adsReadyAfter;
    HouseAd houseAd;
    LocalAdService ads(AdsManager::localPlacements(), adSettings, &houseAd);
    LocalReviewSettings reviewSettings;
    reviewSettings.mode =
        LocalReviewSettings::parseMode(options.reviewMode).value_or(LocalReviewSettings::Mode::Ok);
    ReviewSheet reviewSheet;
    LocalReviewService review(reviewSettings, &reviewSheet);
    std::unique_ptr<NotificationPresenter> notifier;
    LocalNotificationService notifications(device);
    World world;
    world.log().verbose = options.verbose;
    phases.setLog(&world.log());
    if (!options.language.empty())
        device.setLanguage(languageForChoice(options.language, device, world.log()));
    world.setAds(&ads);
    world.setReview(&review);
    world.setNotifications(&notifications);
    // The daily climb's platforms come from its date alone.
    dailyClimb() = {};
    if (replaying)
        dailyClimb().date = replay.recording().dailyDate;
    else if (options.daily)
        dailyClimb().date = options.date.empty() ? localDate() : options.date;
    const std::uint64_t seed = replaying               ? options.seed
                               : dailyClimb().active() ? dailySeed(dailyClimb().date)
                               : options.seedGiven     ? options.seed
                                                       : 1;
    world.random().seed(seed);
    world.setDevice(&device);
    std::optional<SessionRecorder> recorder;
    if (!replaying) recorder.emplace(device.dataPath(), seed, dailyClimb().date);
    // Headless runs show nothing on the desktop.
    if (!options.headless) {
        notifier = openDesktopNotifier("Driftjump", assets + "/art/icons", world.log());
        notifications.setPresenter(notifier.get());
    }
    notifications.load();
    if (!notifications.lastError().empty()) world.log().error("notifications: " + notifications.lastError());
    if (!options.headless) {
        sound = SdlMixerAudio::open(world.log());
        if (sound) world.setAudio(sound.get());
    }
    phases.done("device, services and sound");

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
    phases.done("renderer");

    SceneRenderer renderer;
    installUiOverlay(renderer);
    registerAllScenes(world);
    const std::string scene = options.scene.empty() ? defaultScene(world) : options.scene;
    if (!world.hasScene(scene)) {
        std::fprintf(stderr, "driftjump: no scene named %s\n", scene.c_str());
        return 2;
    }
    world.screen().setSize(replaying ? replay.recording().screen : target->size());
    if (recorder) recorder->setScreen(target->size());
    world.loadSceneNow(scene);
    phases.done("scene " + scene);
    // A window draws every frame: all the art the scene can ask for is made on
    // the side while the first frames (the loading screen) are shown. Headless,
    // only a screenshot's frame is drawn, and it makes what it shows.
    if (!options.headless) target->prepareArt(planArt(world, target->size()), false);

    RunSummary summary;
    summary.attach(world);
    std::optional<Autoplay> bot;
    if (options.autoplay) {
        AutoplaySettings play;
        play.missShare = options.autoplayMiss;
        play.jitterSeconds = options.autoplayJitterMs / 1000.0;
        play.seed = options.seedGiven ? options.seed : 1;
        bot.emplace(world, play);
    }

    FrameLoop loop(world, *target, renderer, options);
    // The bot's presses take a finger's way, past the services over the game.
    if (bot) bot->press = [&loop](Vec2 at) { loop.tap(at); };
    if (options.runs > 0) loop.finished = [&] { return summary.runs() >= options.runs; };
    loop.setWindow(window.get());
    loop.setAudio(sound.get());
    loop.setAds(&ads);
    loop.setReview(&review);
    loop.setNotifications(&notifications);
    loop.setVsync(options.vsync && target->vsync());
    if (recorder) {
        loop.onInput = [&](const RecordedInput& input) { recorder->input(input); };
        loop.frameTime = [&](double measured) { return recorder->frameTime(measured, !options.headless); };
        summary.onRunEnded = [&] { recorder->runEnded(world, summary.scores().back()); };
    } else {
        loop.userInput = false;
        loop.frameTime = [&](double) { return replay.frameTime(); };
    }
    loop.beforeFrame = [&] {
        if (replaying)
            replay.feed(world.clock().frameCount,
                        [&](const RecordedInput& input) { loop.replayInput(input); });
        if (bot) bot->beforeFrame();
    };
    bool promptOpened = !options.rateMe;
    loop.afterFrame = [&] {
        summary.afterFrame(world);
        if (recorder) recorder->afterFrame(world);
        if (world.clock().frameCount == 1) phases.done("first frame");
        // Once the scene has started, so that its own decision has been taken.
        if (!promptOpened) {
            promptOpened = true;
            RateMe* prompt = world.findComponent<RateMe>();
            if (prompt && !prompt->isOpen())
                prompt->openPrompt();
            else if (!prompt)
                world.log().info("--rate-me: the scene has no rate prompt (rated already?)");
        }
    };
    bool ok = options.headless ? loop.runHeadless() : loop.runWindowed();
    if (recorder) {
        const Controller* controller = world.findComponent<Controller>();
        const int inPlay = controller ? static_cast<int>(std::nearbyint(controller->topScore)) : 0;
        ok = recorder->finish(world, inPlay, options.record) && ok;
    } else if (world.clock().frameCount == replay.recording().frames &&
               stateHash(world) != replay.recording().endHash) {
        std::fprintf(stderr, "driftjump: the replay of %s went another way than its recording\n",
                     asked.replay.c_str());
        ok = false;
    }

    if (options.summary) std::printf("%s\n", summary.json(world).c_str());
    return ok ? 0 : 1;
}

}  // namespace dj
