/*
 * Drives a LocalAdService through made-up time and checks what its listener hears, which presses
 * it takes and what it draws. A test builds the service with make, lets time pass with run or
 * tick, and then takes the lines heard so far. Notifications arrive on ticks and not from inside
 * show, so a check on the listener follows a tick. Drawing is checked through RectArt, whose plain
 * rectangles land in a RecordingRenderer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/RecordingRenderer.h"
#include "engine/services/LocalAdService.h"

namespace dj {
namespace {

// Writes each notification as one line: "ready video", "finish rewardedVideo skipped"...
class Heard : public AdListener {
  public:
    void onAdReady(const std::string& p) override { lines.push_back("ready " + p); }
    // The message is dropped, so tests depend on an error having come and not on its wording.
    void onAdError(const std::string&) override { lines.push_back("error"); }
    void onAdStart(const std::string& p) override { lines.push_back("start " + p); }
    void onAdFinish(const std::string& p, ShowResult r) override {
        const char* result = r == ShowResult::Finished  ? "finished"
                             : r == ShowResult::Skipped ? "skipped"
                                                        : "failed";
        lines.push_back("finish " + p + " " + result);
    }
    // Hands over the lines and leaves the list empty, so the next check sees just what came in
    // between.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

// Paints the rectangles the service gives it, so a test sees where art goes.
class RectArt : public AdArt {
  public:
    void drawBanner(RenderBackend& target, const PixelRect& rect, double) override {
        target.fillRect(rect, Color::rgb(0x336699));
    }
    void drawVideo(RenderBackend& target, double, double, double, bool rewarded,
                   const PixelRect& skip) override {
        // The drawing test reads the fills by position: the whole screen first, the skip button
        // second. The colour of the first tells a rewarded video from a plain one.
        target.fillRect({0.0f, 0.0f, target.size().x, target.size().y},
                        Color::rgb(rewarded ? 0xffd23f : 0x000000));
        target.fillRect(skip, Color::rgb(0xffffff));
    }
};

std::vector<LocalAdPlacement> placements() {
    using Kind = LocalAdPlacement::Kind;
    // The order counts: the ready notifications are expected in this same order.
    return {{"video", Kind::Video}, {"rewardedVideo", Kind::RewardedVideo}, {"banner", Kind::Banner}};
}

// The service is an empty optional until make runs, so a test calls make before run, readyAll or
// any use of service. The art is declared before the service that points to it and so outlives it.
class LocalAds : public ::testing::Test {
  protected:
    void make(LocalAdSettings settings = {}) {
        service.emplace(placements(), settings, &art);
        // The listener is set before initialise, so nothing that follows from initialising can be
        // missed.
        service->setListener(&heard);
        service->initialise("4827316", false);
    }
    // Ticks of a quarter second, exact in binary.
    void run(double seconds) {
        // run(0.75) ticks at t = 0, 0.25 and 0.5, three times in all; run(0) does not tick. A
        // length between two quarters is rounded up, and the small margin keeps a rounding error
        // from adding a tick.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.25) service->tick(0.25);
    }
    // Empties the log as well, so the ready lines do not turn up in a later comparison.
    void readyAll() {
        run(service->settings().readyAfter);
        heard.take();
    }

    RectArt art;
    std::optional<LocalAdService> service;
    Heard heard;
};

TEST_F(LocalAds, PlacementsGetReadyAfterTheDelayAndSayItOnce) {
    LocalAdSettings settings;
    settings.readyAfter = 1.0;
    make(settings);
    // Three ticks stop one short of the delay; the fourth makes exactly 1.0 and must be enough.
    run(0.75);
    EXPECT_FALSE(service->isReady("rewardedVideo"));
    EXPECT_TRUE(heard.take().empty());
    run(0.25);
    EXPECT_TRUE(service->isReady("video") && service->isReady("rewardedVideo") && service->isReady("banner"));
    EXPECT_EQ(heard.take(), (Lines{"ready video", "ready rewardedVideo", "ready banner"}));
    run(3.0);
    EXPECT_TRUE(heard.take().empty());
    EXPECT_FALSE(service->isReady("interstitial"));
}

TEST_F(LocalAds, NothingLoadsBeforeInitialisationOrForABadGameId) {
    LocalAdService idle(placements());
    idle.tick(10.0);
    EXPECT_FALSE(idle.isReady("video"));

    LocalAdService wrong(placements());
    wrong.setListener(&heard);
    wrong.initialise("48273", false);
    wrong.tick(10.0);
    EXPECT_FALSE(wrong.isReady("video"));
    EXPECT_EQ(heard.take(), Lines{"error"});
}

TEST_F(LocalAds, ASecondInitialisationChangesNothing) {
    make();
    readyAll();
    service->initialise("4827316", false);
    EXPECT_TRUE(service->isReady("rewardedVideo"));
    // The repeated call is counted and reported as an error, but what was loaded stays ready.
    EXPECT_EQ(service->initialiseCount(), 2);
    service->tick(0.0);
    EXPECT_EQ(heard.take(), Lines{"error"});
}

struct ModeCase {
    const char* name;
    LocalAdSettings::Mode mode;
    bool ready;          // after the delay
    // A multiple of 0.25 and at least 0.25, because the test stops one tick before this moment.
    double endsAfter;    // seconds from show to the finish notification
    const char* finish;  // its line
    bool playsFullScreen;
};

class LocalAdsMode : public LocalAds, public ::testing::WithParamInterface<ModeCase> {};

// Closes in on the end from both sides. With 5.0 seconds, 19 ticks may bring nothing but the start
// line, and the 20th must bring the finish. With 0.25 no tick runs before the one that must end
// it.
TEST_P(LocalAdsMode, ShowsAndEndsAVideoAsSet) {
    LocalAdSettings settings;
    settings.mode = GetParam().mode;
    settings.videoSeconds = 5.0;
    settings.skipAfter = 1.0;
    make(settings);
    run(settings.readyAfter);
    EXPECT_EQ(service->isReady("rewardedVideo"), GetParam().ready);
    heard.take();

    service->show("rewardedVideo");
    EXPECT_TRUE(heard.lines.empty()) << "nothing is told from inside show";
    EXPECT_EQ(service->videoPlaying(), GetParam().playsFullScreen);
    run(GetParam().endsAfter - 0.25);
    const Lines before = heard.take();
    EXPECT_TRUE(before.empty() || before == Lines{"start rewardedVideo"}) << "ended early";
    run(0.25);
    const Lines at = heard.take();
    ASSERT_FALSE(at.empty());
    // Just the last line is compared, since an error may come ahead of a failed finish in the same
    // tick.
    EXPECT_EQ(at.back(), GetParam().finish);
    EXPECT_FALSE(service->videoPlaying());
    run(10.0);
    // Searching backwards from position 0 matches only at the start of the line. Ready lines may
    // still come here, because the placement can load again.
    for (const auto& line : heard.take())
        EXPECT_EQ(line.rfind("finish", 0), std::string::npos) << "one finish only";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LocalAdsMode,
    ::testing::Values(
        ModeCase{"Ok", LocalAdSettings::Mode::Ok, true, 5.0, "finish rewardedVideo finished", true},
        ModeCase{"Skip", LocalAdSettings::Mode::Skip, true, 1.0, "finish rewardedVideo skipped", true},
        ModeCase{"Fail", LocalAdSettings::Mode::Fail, true, 0.25, "finish rewardedVideo failed", false},
        ModeCase{"Never", LocalAdSettings::Mode::Never, false, 0.25, "finish rewardedVideo failed", false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LocalAds, AShownVideoLoadsAgainAfterItEnds) {
    make();
    readyAll();
    service->show("video");
    EXPECT_FALSE(service->isReady("video"));
    EXPECT_TRUE(service->isReady("rewardedVideo"));
    // The refused show gets its own error and failed finish, and the first video plays on
    // undisturbed.
    service->show("rewardedVideo");  // a second one while the first plays
    run(0.25);
    EXPECT_EQ(heard.take(), (Lines{"start video", "error", "finish rewardedVideo failed"}));
    run(5.0);
    EXPECT_FALSE(service->isReady("video"));
    run(service->settings().readyAfter);
    EXPECT_TRUE(service->isReady("video"));
}

TEST_F(LocalAds, APlayingVideoTakesEveryPressAndItsSkipButtonSkips) {
    make();
    readyAll();
    RecordingRenderer screen(1080, 1920);
    service->show("rewardedVideo");
    // The middle of the screen is off the skip button: the press is swallowed but the video keeps
    // playing.
    EXPECT_TRUE(service->pointerPressed({540.0f, 960.0f}, screen.size()));
    EXPECT_TRUE(service->pointerReleased());
    EXPECT_TRUE(service->videoPlaying());
    // No tick has passed since show, so the button works from the first moment. The release must
    // be taken too, or the game would see a release without its press.
    EXPECT_TRUE(service->pointerPressed(LocalAdService::skipRect(screen.size()).center(), screen.size()));
    EXPECT_TRUE(service->pointerReleased()) << "the release of the skipping press is taken too";
    run(0.25);
    EXPECT_EQ(heard.take(), (Lines{"start rewardedVideo", "finish rewardedVideo skipped"}));
    EXPECT_FALSE(service->pointerPressed({540.0f, 960.0f}, screen.size())) << "the game gets its taps back";
    EXPECT_FALSE(service->pointerReleased());
}

TEST_F(LocalAds, TheBannerIsABottomStripThatTakesOnlyItsOwnPresses) {
    make();
    RecordingRenderer screen(1080, 1920);
    service->showBanner("banner");
    // A tick of no length passes on what is waiting without bringing the placements nearer to
    // ready.
    service->tick(0.0);
    EXPECT_EQ(heard.take(), Lines{"error"}) << "not ready yet";
    readyAll();
    service->setBannerPosition(BannerPosition::BottomCenter);
    service->showBanner("banner");
    screen.beginFrame({});
    service->draw(screen);

    const PixelRect strip = LocalAdService::bannerRect(screen.size(), BannerPosition::BottomCenter);
    EXPECT_FLOAT_EQ(strip.y + strip.h, 1920.0f);
    EXPECT_FLOAT_EQ(strip.center().x, 540.0f);
    // beginFrame itself records a clear, so more than one call means that the banner drew
    // something.
    ASSERT_GT(screen.calls().size(), 1u);
    for (const auto& call : screen.calls()) {
        if (call.op == "clear") continue;
        // Corners are tested half a pixel inside: a rectangle ending at 1920 is tested at 1919.5,
        // so touching the edge of the strip does not count as leaving it.
        EXPECT_TRUE(strip.contains({call.rect.x + 0.5f, call.rect.y + 0.5f}) &&
                    strip.contains({call.rect.x + call.rect.w - 0.5f, call.rect.y + call.rect.h - 0.5f}))
            << call.op << " " << call.name << " leaves the strip";
    }
    EXPECT_FALSE(service->pointerPressed({540.0f, 960.0f}, screen.size()));
    EXPECT_TRUE(service->pointerPressed(strip.center(), screen.size()));
    EXPECT_EQ(service->bannerClicks(), 1);

    service->hideBanner();
    screen.beginFrame({});
    service->draw(screen);
    EXPECT_EQ(screen.calls().size(), 1u) << "only the clear";
    EXPECT_FALSE(service->pointerPressed(strip.center(), screen.size()));
    service->showBanner("banner");
    EXPECT_TRUE(service->bannerShown()) << "a hidden banner shows again at once";
}

TEST_F(LocalAds, APlayingVideoIsDrawnByTheArtOverTheWholeScreen) {
    make();
    readyAll();
    RecordingRenderer screen(1080, 1920);
    service->show("rewardedVideo");
    run(1.0);
    screen.beginFrame({});
    service->draw(screen);
    const auto fills = screen.callsOf("fill");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect.w, 1080.0f);
    // Red alone is enough here: it is 0xff for a rewarded video and 0 for a plain one.
    EXPECT_EQ(fills[0].color.r, Color::rgb(0xffd23f).r) << "drawn as a rewarded video";
    EXPECT_EQ(fills[1].rect.x, LocalAdService::skipRect(screen.size()).x);
}

TEST(LocalAdSettings, ModesByName) {
    EXPECT_EQ(LocalAdSettings::parseMode("ok"), LocalAdSettings::Mode::Ok);
    EXPECT_EQ(LocalAdSettings::parseMode("never"), LocalAdSettings::Mode::Never);
    EXPECT_EQ(LocalAdSettings::parseMode("fail"), LocalAdSettings::Mode::Fail);
    EXPECT_EQ(LocalAdSettings::parseMode("skip"), LocalAdSettings::Mode::Skip);
    // Names must match in case; anything else gives an empty result and not a default mode.
    EXPECT_FALSE(LocalAdSettings::parseMode("Skip"));
    EXPECT_FALSE(LocalAdSettings::parseMode(""));
}

}  // namespace
}  // namespace dj
