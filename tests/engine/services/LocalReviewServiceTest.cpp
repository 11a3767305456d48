/*
 * Plays an app that asks a LocalReviewService for review information, launches the sheet with it
 * and presses its buttons. Both answers, to the request and to the launch, arrive on a later tick,
 * so the tests tick before they look at what was heard. Button positions come from the service's
 * own layout function, so the tests hold no fixed button coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RecordingRenderer.h"
#include "engine/services/LocalReviewService.h"

namespace dj {
namespace {

constexpr Vec2 kScreen{540.0f, 960.0f};

// Requests and launches as a caller makes them; what came back, in order.
class Caller {
  public:
    explicit Caller(LocalReviewService& s) : service(s) {}
    void request() {
        // The callback keeps a pointer to this Caller, which must therefore still exist at the
        // tick that answers.
        service.requestReviewFlow([this](const ReviewRequestResult& r) {
            heard.push_back(r.ok() ? "info" : "error " + std::to_string(r.errorCode));
            // Kept just on success. Until then info is a default one, which the service must
            // refuse to launch.
            if (r.ok()) info = *r.info;
        });
    }
    void launch() {
        // The callback carries no result: "done" sounds the same whether the user rated or not.
        service.launchReviewFlow(info, [this] { heard.push_back("done"); });
    }
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    LocalReviewService& service;
    ReviewInfo info;
    std::vector<std::string> heard;
};

using Lines = std::vector<std::string>;

void press(LocalReviewService& s, const PixelRect& rect) {
    s.pointerPressed(rect.center(), kScreen);
    s.pointerReleased();
}

TEST(LocalReviewService, ARequestCompletesLaterOnATickWithInformationOrTheErrorCode) {
    for (const auto mode : {LocalReviewSettings::Mode::Ok, LocalReviewSettings::Mode::Error}) {
        LocalReviewSettings settings;
        settings.mode = mode;
        LocalReviewService service(settings);
        Caller caller(service);
        caller.request();
        EXPECT_TRUE(caller.heard.empty()) << "never inside the request";
        // A quarter second is too soon and half a second is enough, with the same wait for a
        // success and an error.
        service.tick(0.25);
        EXPECT_TRUE(caller.heard.empty());
        service.tick(0.25);
        EXPECT_EQ(caller.take(), (Lines{mode == LocalReviewSettings::Mode::Ok ? "info" : "error -1"}));
        EXPECT_EQ(service.requestCount(), 1);
    }
}

TEST(LocalReviewService, ALaunchShowsTheSheetWhichRecordsTheRatingSubmitted) {
    LocalReviewService service;
    Caller caller(service);
    caller.request();
    service.tick(1.0);
    caller.take();
    caller.launch();
    ASSERT_TRUE(service.sheetShown());
    service.tick(1.0);  // all the way in

    const ReviewSheetView v = LocalReviewService::layout(kScreen);
    press(service, v.submit);
    EXPECT_TRUE(service.sheetShown()) << "submit cannot be used before a star is picked";
    // Stars count from 0, so these presses pick five and then two; the later one replaces the
    // earlier.
    press(service, v.stars[4]);
    press(service, v.stars[1]);
    EXPECT_EQ(service.sheetRating(), 2);
    const Vec2 onCard{v.card.x + 8.0f, v.card.y + 8.0f};
    EXPECT_TRUE(service.pointerPressed(onCard, kScreen)) << "the sheet takes every press";
    EXPECT_TRUE(service.pointerReleased());
    press(service, v.submit);
    EXPECT_FALSE(service.sheetShown());
    EXPECT_EQ(service.submittedRatings(), std::vector<int>{2});
    EXPECT_TRUE(caller.heard.empty());
    // The sheet is gone at once, but the caller hears of it on the next tick, even one of no
    // length.
    service.tick(0.0);
    EXPECT_EQ(caller.take(), (Lines{"done"}));
    EXPECT_FALSE(service.pointerPressed(onCard, kScreen)) << "gone, it takes nothing";
}

TEST(LocalReviewService, NotNowATapBesideTheSheetAndTheBackKeyEachCloseItUnrated) {
    const ReviewSheetView v = LocalReviewService::layout(kScreen);
    for (int way = 0; way < 3; ++way) {
        LocalReviewService service;
        Caller caller(service);
        caller.request();
        service.tick(1.0);
        caller.launch();
        service.tick(1.0);
        if (way == 0) press(service, v.notNow);
        // The press lands on the centre, (270, 100), near the top of the screen and above the
        // card.
        if (way == 1) press(service, PixelRect::centered({270.0f, 100.0f}, {2.0f, 2.0f}));
        if (way == 2) {
            EXPECT_TRUE(service.backPressed());
        }
        EXPECT_FALSE(service.sheetShown()) << way;
        EXPECT_EQ(service.dismissals(), 1);
        EXPECT_TRUE(service.submittedRatings().empty());
        // With the sheet closed, the back key is no longer taken and is left to the app.
        EXPECT_FALSE(service.backPressed());
    }
}

TEST(LocalReviewService, InformationLaunchesOnceAndOnlyWhenItWasHandedOut) {
    LocalReviewService service;
    Caller caller(service);
    caller.launch();  // never requested
    EXPECT_FALSE(service.sheetShown());
    service.tick(0.0);
    EXPECT_EQ(caller.take(), (Lines{"done"})) << "a launch that shows nothing still ends";
    caller.request();
    service.tick(1.0);
    EXPECT_EQ(caller.take(), (Lines{"info"}));
    caller.launch();
    EXPECT_TRUE(service.sheetShown());
    // Closing the sheet leaves one "done" waiting and the refused launch below adds another, so
    // the next tick brings two.
    service.backPressed();
    caller.launch();  // used already
    EXPECT_FALSE(service.sheetShown());
    service.tick(0.0);
    EXPECT_EQ(caller.take(), (Lines{"done", "done"}));
    // Refused launches count too: three calls, of which one showed a sheet.
    EXPECT_EQ(service.launchCount(), 3);
    EXPECT_EQ(service.sheetsShown(), 1);
}

TEST(LocalReviewService, TheSheetRisesFromTheBottomEdgeAndIsDrawnOnlyWhileUp) {
    const ReviewSheetView in = LocalReviewService::layout(kScreen, 1.0f);
    // At 0 the top of the card sits on the bottom edge of the screen, so it is wholly out of
    // sight; at 1 its bottom edge rests there.
    const ReviewSheetView start = LocalReviewService::layout(kScreen, 0.0f);
    EXPECT_FLOAT_EQ(in.card.y + in.card.h, kScreen.y);
    EXPECT_FLOAT_EQ(start.card.y, kScreen.y);
    for (const auto& star : in.stars) EXPECT_TRUE(in.card.contains(star.center()));
    EXPECT_TRUE(in.card.contains(in.submit.center()));
    EXPECT_FALSE(in.submit.overlaps(in.notNow));

    struct Art : ReviewArt {
        int drawn = 0;
        float shade = -1.0f;
        void drawSheet(RenderBackend&, const ReviewSheetView& v) override {
            ++drawn;
            shade = v.shade;
        }
    } art;
    LocalReviewService service({}, &art);
    RecordingRenderer target(540, 960);
    service.draw(target);
    EXPECT_EQ(art.drawn, 0);
    Caller caller(service);
    caller.request();
    service.tick(1.0);
    caller.launch();
    // Halfway through the slide the shade must be half as well. The slide starts at the launch, so
    // the second spent on the request does not count.
    service.tick(LocalReviewService::kSlideSeconds / 2.0);
    service.draw(target);
    EXPECT_EQ(art.drawn, 1);
    EXPECT_FLOAT_EQ(art.shade, 0.5f);
}

TEST(LocalReviewService, ModesByName) {
    EXPECT_EQ(LocalReviewSettings::parseMode("ok"), LocalReviewSettings::Mode::Ok);
    EXPECT_EQ(LocalReviewSettings::parseMode("error"), LocalReviewSettings::Mode::Error);
    EXPECT_FALSE(LocalReviewSettings::parseMode("Error"));
}

}  // namespace
}  // namespace dj
