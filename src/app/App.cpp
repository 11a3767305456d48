#include "app/App.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <utility>

#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "app/OutputFolders.h"
#include "app/PicturesFolder.h"
#include "app/RunSummary.h"
#include "app/SessionRecorder.h"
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
#include "engine/services/LocalShareService.h"
#include "game/art/GameFonts.h"
#include "game/art/HouseAd.h"
#include "game/art/ReviewSheet.h"
#include "game/core/GameSession.h"
#include "game/core/SystemLanguage.h"
#include "game/player/Controller.h"
#include "game/replay/Challenge.h"
#include "game/replay/DailyClimb.h"
#include "game/scene/GameScene.h"
#include "game/services/AdsManager.h"
#include "game/services/RateMe.h"

namespace dj {

namespace {
// SDL_Quit after everything made with SDL is gone.
struct SdlSession {
    bool ok = false;
    // A failed SDL_Init only leaves ok false, which start() checks; the destructor calls SDL_Quit
    // either way, which SDL allows.
    explicit SdlSession(Uint32 flags) { ok = SDL_Init(flags) == 0; }
    ~SdlSession() { SDL_Quit(); }
    // A copy would call SDL_Quit a second time, while the other session still uses SDL.
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// --slower-platforms: the switch on in the settings file, as the panel
// would keep it, by the copy of the game that holds the folder.
void turnOnSlowerPlatforms(GameSession& game, Log& log) {
    if (!game.mayWrite()) {
        log.error("--slower-platforms: this copy of the game does not hold the data folder");
        return;
    }
    PlayerSettings settings;
    if (const std::string news = loadPlayerSettings(game.files(), settings); !news.empty()) log.error(news);
    settings.slowerPlatforms = true;
    if (const std::string error = savePlayerSettings(game.files(), settings); !error.empty())
        log.error(error);
}
}  // namespace

namespace {
// The first run's seed when none is given: one of its own for every launch
// in a window, so that players' runs (and their challenges) differ; 1
// headless, so that a run there is the same every time.
std::uint64_t firstSeed(const Options& options) {
    if (options.headless) return 1;
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
}
}  // namespace

// The game's scenes come first: "GameScene" has build index 0, which a new
// run reloads.
void registerAllScenes(World& world, GameSession& session) {
    registerGameScenes(world, session);
    registerDemoScene(world);
    registerGalleryScene(world);
}

const char* defaultScene(const World& world) {
    return world.hasScene("GameScene") ? "GameScene" : "Gallery";
}

// Gives the language's name, not its code, for a choice that is known, even when no translation
// file is found: the missing file is only logged. A choice that is not known gives "en".
std::string languageForChoice(const std::string& choice, const Device& device, Log& log) {
    const auto language = chosenLanguage(choice);
    if (!language) {
        log.error("--lang " + choice + " names no language the game knows; the texts are in English");
        return "en";
    }
    std::string code(translationCode(*language));
    // The cast to unsigned char is needed because tolower is undefined for negative char values. A
    // code "PT" would be looked up as Translations/pt.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string path = "Translations/" + code;
    // Either spelling of the resource is enough, with or without .txt; the error is logged only
    // when both are missing.
    if (!device.readResource(path + ".txt") && !device.readResource(path))
        log.error("--lang " + choice + ": no translation for " + std::string(languageName(*language)) + " (" +
                  path + ".txt); the texts are in English");
    return std::string(languageName(*language));
}

// Tries three places in order: the folder given in the options, taken without a check; the
// installed folder beside the program, taken only if it holds a Translations folder; and last the
// path fixed at build time.
std::string assetsFolder(const Options& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path installed = std::filesystem::path(base) / DRIFTJUMP_INSTALLED_ASSETS;
        // SDL hands over the string's ownership; the path above has already copied it.
        SDL_free(base);
        // With an error code is_directory does not throw, and a folder that cannot be examined
        // counts as absent.
        std::error_code ignored;
        if (std::filesystem::is_directory(installed / "Translations", ignored))
            return installed.lexically_normal().string();
    }
    return DRIFTJUMP_ASSETS_DIR;
}

// Made in the order of start(), and so undone in reverse: the device and the
// services outlive the world, whose components use them, and SDL outlives
// everything made with it.
struct AppSession::Parts {
    StartupPhases phases;
    // A replay plays its recording's session, in a data folder of its own.
    ReplaySource replay;
    bool replaying = false;
    std::string replayPath;
    std::optional<SdlSession> sdl;
    std::optional<SdlDevice> device;
    std::unique_ptr<SdlMixerAudio> sound;
    HouseAd houseAd;
    std::optional<LocalAdService> ads;
    ReviewSheet reviewSheet;
    std::optional<LocalReviewService> review;
    std::unique_ptr<NotificationPresenter> notifier;
    std::optional<LocalNotificationService> notifications;
    std::optional<LocalShareService> share;
    std::string assets;
    // What the game keeps for the app's life; its World uses it.
    GameSession game;
    std::optional<World> world;
    std::optional<SessionRecorder> recorder;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SdlRenderBackend> target;
    SceneRenderer renderer;
    RunSummary summary;
    std::optional<Autoplay> bot;
    std::unique_ptr<FrameLoop> loop;
    bool promptOpened = false;
    bool replanWhenStarted = false;  // planned while the scene held its camera back
};

// Only stores the options; SDL and the rest wait for start(), which can report a failure by its
// result.
AppSession::AppSession(Options options) : options_(std::move(options)), parts_(std::make_unique<Parts>()) {}

// Defined here because unique_ptr needs the complete Parts to destroy it.
AppSession::~AppSession() = default;

FrameLoop& AppSession::loop() {
    return *parts_->loop;
}

World& AppSession::world() {
    return *parts_->world;
}

std::unique_ptr<RenderBackend> AppSession::pictureTarget(int width, int height) {
    Parts& p = *parts_;
    if (!p.world) return nullptr;
    auto settings = SdlRenderBackend::Settings::fromAssets(p.assets, gameFonts(), &p.world->log());
    if (!options_.fontsDir.empty()) settings.fonts.setOverrideFolder(options_.fontsDir);
    return SdlRenderBackend::offscreen(width, height, std::move(settings));
}

std::string AppSession::summaryJson() {
    return parts_->summary.json(*parts_->world);
}

int AppSession::start() {
    Parts& p = *parts_;
    if (const Status folders = checkOutputFolders(options_); !folders) {
        std::fprintf(stderr, "driftjump: %s\n", folders.error().c_str());
        return 2;
    }
    p.replaying = !options_.replay.empty();
    if (p.replaying) {
        std::string error;
        if (!p.replay.load(options_.replay, error)) {
            std::fprintf(stderr, "driftjump: %s\n", error.c_str());
            return 2;
        }
        p.replayPath = options_.replay;
        options_ = p.replay.optionsFor(options_);
    }
    const Options& options = options_;
    const bool replaying = p.replaying;
    ReplaySource& replay = p.replay;
    StartupPhases& phases = p.phases;
    // Headless: SDL's dummy video driver, no sound device at all.
    if (options.headless) setenv("SDL_VIDEODRIVER", "dummy", 1);
    // A phone's back button reaches the game as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    p.sdl.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!p.sdl->ok) {
        std::fprintf(stderr, "driftjump: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    phases.done("SDL");

    const std::string assets = assetsFolder(options);
    p.device.emplace(options.dataDir, assets, "");
    SdlDevice& device = *p.device;
    LocalAdSettings adSettings;
    adSettings.mode = LocalAdSettings::parseMode(options.adsMode).value_or(LocalAdSettings::Mode::Ok);
    adSettings.readyAfter = options.adsReadyAfter;
    LocalAdService& ads = p.ads.emplace(AdsManager::localPlacements(), adSettings, &p.houseAd);
    LocalReviewSettings reviewSettings;
    reviewSettings.mode =
        LocalReviewSettings::parseMode(options.reviewMode).value_or(LocalReviewSettings::Mode::Ok);
    LocalReviewService& review = p.review.emplace(reviewSettings, &p.reviewSheet);
    LocalNotificationService& notifications = p.notifications.emplace(device);
    p.assets = assets;
    // A shared run's picture goes to the user's pictures folder.
    LocalShareService& share =
        p.share.emplace([this](int width, int height) { return pictureTarget(width, height); },
                        [] { return picturesFolder(PicturesLookup::system()); });
    World& world = p.world.emplace();
    world.log().verbose = options.verbose;
    phases.setLog(&world.log());
    if (!options.language.empty())
        device.setLanguage(languageForChoice(options.language, device, world.log()));
    world.setAds(&ads);
    world.setReview(&review);
    world.setNotifications(&notifications);
    world.setShare(&share);
    // The daily climb's platforms come from its date alone.
    DailyClimb& daily = p.game.daily;
    if (replaying)
        daily.date = replay.recording().dailyDate;
    else if (options.daily)
        daily.date = options.date.empty() ? localDate() : options.date;
    // A challenge's text comes from outside: one that is not SEED:SCORE is
    // refused, and the game plays as if none were given.
    if (!options.challenge.empty()) {
        if (auto challenge = parseChallenge(options.challenge))
            p.game.challenge = challenge.value();
        else
            world.log().error("--challenge " + options.challenge + " refused: " + challenge.error() +
                              "; playing a normal run");
    }
    const std::optional<Challenge>& challenge = p.game.challenge;
    const std::uint64_t seed = replaying           ? options.seed
                               : daily.active()    ? dailySeed(daily.date)
                               : challenge         ? challenge->seed
                               : options.seedGiven ? options.seed
                                                   : firstSeed(options);
    world.random().seed(seed);
    p.game.nextRunSeed = seed;
    world.setDevice(&device);
    // The folder's lock before anything reads it: only the copy that holds it
    // writes, moves or removes a file there, the reminders' file included.
    p.game.claim(device.dataPath(), world.log());
    // Before the recorder copies the folder, so that a replay plays as slowly.
    if (options.slowerPlatforms) turnOnSlowerPlatforms(p.game, world.log());
    notifications.setFolder(&p.game.files());
    if (!replaying) p.recorder.emplace(device.dataPath(), seed, daily.date, options.record);
    // Headless runs show nothing on the desktop.
    if (!options.headless) {
        p.notifier = openDesktopNotifier("Driftjump", assets + "/art/icons", world.log());
        notifications.setPresenter(p.notifier.get());
    }
    notifications.load();
    if (!notifications.lastError().empty()) world.log().error("notifications: " + notifications.lastError());
    if (!options.headless) {
        p.sound = SdlMixerAudio::open(world.log());
        if (p.sound) world.setAudio(p.sound.get());
    }
    phases.done("device, services and sound");

    auto settings = SdlRenderBackend::Settings::fromAssets(assets, gameFonts(), &world.log());
    if (!options.fontsDir.empty()) settings.fonts.setOverrideFolder(options.fontsDir);

    if (options.headless) {
        p.target =
            SdlRenderBackend::offscreen(options.windowWidth, options.windowHeight, std::move(settings));
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        p.window.reset(SDL_CreateWindow("Driftjump", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.windowWidth, options.windowHeight, flags));
        if (p.window)
            p.target = SdlRenderBackend::forWindow(p.window.get(), options.vsync, std::move(settings));
    }
    if (!p.target) {
        std::fprintf(stderr, "driftjump: cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }
    phases.done("renderer");

    installUiOverlay(p.renderer);
    // The app's texts are the session's, whatever scene is shown.
    world.lend(&p.game.translations);
    registerAllScenes(world, p.game);
    const std::string scene = options.scene.empty() ? defaultScene(world) : options.scene;
    if (!world.hasScene(scene)) {
        std::fprintf(stderr, "driftjump: no scene named %s\n", scene.c_str());
        return 2;
    }
    world.screen().setSize(replaying ? replay.recording().screen : p.target->size());
    // SDL 2 reports no safe area of a window: the command line may give one.
    const auto& inset = options.safeInsets;
    world.screen().setSafeInsets({static_cast<float>(inset[0]), static_cast<float>(inset[1]),
                                  static_cast<float>(inset[2]), static_cast<float>(inset[3])});
    if (p.recorder) p.recorder->setScreen(p.target->size());
    world.loadSceneNow(scene);
    // The desktop's advertisement and review sheet speak the game's language.
    p.houseAd.texts = HouseAdTexts::from(world);
    p.reviewSheet.texts = ReviewSheetTexts::from(world);
    phases.done("scene " + scene);
    // A window draws every frame: all the art the scene can ask for is made on
    // the side while the first frames (the loading screen) are shown. Headless,
    // only a screenshot's frame is drawn, and it makes what it shows.
    // A scene that holds its camera back while it starts (behind a loading
    // screen) is planned again once the camera is on: by then it has chosen
    // what it shows, and the loading screen's art is no longer asked for.
    if (!options.headless) {
        p.target->prepareArt(planArt(world, p.target->size()), false);
        p.replanWhenStarted = !SceneRenderer::mainCamera(world);
    }

    p.summary.attach(world);
    if (options.autoplay) {
        AutoplaySettings play;
        play.missShare = options.autoplayMiss;
        play.jitterSeconds = options.autoplayJitterMs / 1000.0;
        // A challenge's bot errs as the bot of the run that set it did.
        play.seed = options.seedGiven ? options.seed : p.game.challenge ? p.game.challenge->seed : 1;
        p.bot.emplace(world, play);
    }

    p.loop = std::make_unique<FrameLoop>(world, *p.target, p.renderer, options);
    FrameLoop& loop = *p.loop;
    // The bot's presses take a finger's way, past the services over the game.
    if (p.bot) p.bot->press = [&loop](Vec2 at) { loop.tap(at); };
    if (options.runs > 0) loop.finished = [&p, &options] { return p.summary.runs() >= options.runs; };
    loop.setWindow(p.window.get());
    loop.setAudio(p.sound.get());
    loop.setAds(&ads);
    loop.setReview(&review);
    loop.setNotifications(&notifications);
    loop.setVsync(options.vsync && p.target->vsync());
    if (p.recorder) {
        SessionRecorder& recorder = *p.recorder;
        loop.onInput = [&recorder](const RecordedInput& input) { recorder.input(input); };
        loop.frameTime = [&recorder, &options](double measured) {
            return recorder.frameTime(measured, !options.headless);
        };
        p.summary.onRunEnded = [&p] { p.recorder->runEnded(*p.world, p.summary.scores().back()); };
    } else {
        loop.userInput = false;
        loop.frameTime = [&replay](double) { return replay.frameTime(); };
    }
    loop.beforeFrame = [&p] {
        if (p.replaying)
            p.replay.feed(p.world->clock().frameCount,
                          [&p](const RecordedInput& input) { p.loop->replayInput(input); });
        if (p.bot) p.bot->beforeFrame();
    };
    p.promptOpened = !options.rateMe;
    loop.afterFrame = [&p] {
        World& w = *p.world;
        p.summary.afterFrame(w);
        if (p.recorder) p.recorder->afterFrame(w);
        if (w.clock().frameCount == 1) p.phases.done("first frame");
        if (p.replanWhenStarted && SceneRenderer::mainCamera(w)) {
            p.replanWhenStarted = false;
            p.target->prepareArt(planArt(w, p.target->size()), false);
        }
        // Once the prompt has started (it waits behind the loading screen), so
        // that its own decision has been taken.
        if (!p.promptOpened) {
            RateMe* prompt = nullptr;
            for (const auto& object : w.objects())
                if (!prompt && !object->isBeingDestroyed()) prompt = object->getComponent<RateMe>();
            if (!prompt) {
                p.promptOpened = true;
                w.log().info("--rate-me: the scene has no rate prompt (rated already?)");
            } else if (prompt->hasStarted()) {
                p.promptOpened = true;
                if (!prompt->isOpen()) prompt->openPrompt();
            }
        }
    };
    return 0;
}

int AppSession::end(bool ok) {
    Parts& p = *parts_;
    World& world = *p.world;
    if (p.recorder) {
        const Controller* controller = world.findComponent<Controller>();
        const int inPlay = controller ? static_cast<int>(std::nearbyint(controller->topScore)) : 0;
        ok = p.recorder->finish(world, inPlay) && ok;
    } else if (world.clock().frameCount == p.replay.recording().frames &&
               stateHash(world) != p.replay.recording().endHash) {
        std::fprintf(stderr, "driftjump: the replay of %s went another way than its recording\n",
                     p.replayPath.c_str());
        ok = false;
    }
    if (options_.summary) std::printf("%s\n", summaryJson().c_str());
    return ok ? 0 : 1;
}

int runApp(const Options& options) {
    AppSession session(options);
    // A failed start skips end(), which needs the world that may not have been made.
    if (const int failed = session.start()) return failed;
    const bool ok = options.headless ? session.loop().runHeadless() : session.loop().runWindowed();
    return session.end(ok);
}

}  // namespace dj
