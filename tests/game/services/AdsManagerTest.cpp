/*
 * Drives AdsManager through its static operations and checks what reaches the ad service and which
 * callbacks come back. With ScriptedAds the tests decide which placements are ready, read lists of
 * what was shown and send the finish notification by hand. The service is set before the scene
 * loads, because the manager initialises it and becomes its listener while starting. Banner tests
 * also advance game time, as a banner that is not ready is tested for again every 0.5 s. The last
 * two tests run without a manager and with LocalAdService, which has to be ticked beside the
 * world.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/LocalAdService.h"
#include "game/services/AdsManager.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAds.h"

namespace dj::testing {
namespace {

// A one-scene game whose scene holds an AdsManager, as GameScene does.
class AdsManagerTest : public EngineFixture {
  protected:
    AdsManagerTest() {
        world.setAds(&ads);
        // The second object is there to show that a repeated load still creates the rest of the
        // scene when its extra manager is dropped.
        world.registerScene("GameScene", [](World& w) {
            w.createObject("AdsManager").addComponent<AdsManager>();
            w.createObject("Level");
        });
        world.loadSceneNow("GameScene");
        step();
    }

    // Callbacks that write their name into `called`.
    bool request(const std::string& tag = "") {
        // The tag is copied into all three callbacks, so the answers to two requests can be told
        // apart, for example skipped1 from skipped2. The result is passed on: true when the ad was
        // shown.
        return AdsManager::ShowRewardedAd([this, tag] { called.push_back("success" + tag); },
                                          [this, tag] { called.push_back("skipped" + tag); },
                                          [this, tag] { called.push_back("failed" + tag); });
    }

    ScriptedAds ads;
    std::vector<std::string> called;
};

TEST_F(AdsManagerTest, InitialisesTheServiceOnceWithTheBuildsGameId) {
    ASSERT_EQ(ads.initialisations.size(), 1u);
    const std::string id = ads.initialisations[0];
    EXPECT_EQ(id, AdsManager::storeID);
    EXPECT_EQ(id.size(), 7u);
    // npos means that no character other than a digit was found. Together with the length this
    // requires exactly seven digits.
    EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_FALSE(ads.lastTestMode);
    EXPECT_EQ(ads.listener, AdsManager::instance.get());
}

// Each load creates another AdsManager, yet the first one outlives its scene and the newcomer
// gives way without initialising the service again. The pointer comparison shows that the survivor
// is the old manager and not a replacement.
TEST_F(AdsManagerTest, LoadingTheSceneAgainKeepsOneManagerAndOneInitialisation) {
    AdsManager* first = AdsManager::instance.get();
    world.reloadScene(0);
    step(2);
    world.loadScene("GameScene");
    step(2);
    EXPECT_EQ(world.findComponents<AdsManager>().size(), 1u);
    EXPECT_EQ(AdsManager::instance.get(), first);
    EXPECT_EQ(ads.initialisations.size(), 1u);
    EXPECT_EQ(ads.listener, first);
    EXPECT_NE(world.find("Level"), nullptr) << "the rest of the scene loads as usual";
}

// The false result is the only sign of refusal: not even the failed callback runs. The five steps
// would reveal a late call.
TEST_F(AdsManagerTest, RewardedVideoNotReadyReturnsFalseAndCallsNothing) {
    EXPECT_FALSE(request());
    step(5);
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_TRUE(called.empty());
}

TEST_F(AdsManagerTest, RewardedVideoReadyIsShownAndAnsweredByItsFinish) {
    ads.ready["rewardedVideo"] = true;
    EXPECT_TRUE(request());
    EXPECT_EQ(ads.shown, std::vector<std::string>{"rewardedVideo"});
    EXPECT_TRUE(called.empty()) << "the outcome comes with the finish notification";
    ads.finish("rewardedVideo", ShowResult::Finished);
    EXPECT_EQ(called, std::vector<std::string>{"success"});
}

// Holds the placement and result that the service reports, and the callbacks expected to run,
// which may be none.
struct FinishCase {
    const char* placement;
    ShowResult result;
    std::vector<std::string> called;
};

class FinishRouting : public AdsManagerTest, public ::testing::WithParamInterface<FinishCase> {};

// A rewarded video is always requested first, so callbacks are waiting in every case. A finish for
// another placement must leave them alone, and the comparison minds upper and lower case:
// RewardedVideo matches nothing.
TEST_P(FinishRouting, CallsOnlyTheMatchingCallbackOfARewardedVideo) {
    ads.ready["rewardedVideo"] = true;
    ASSERT_TRUE(request());
    ads.finish(GetParam().placement, GetParam().result);
    EXPECT_EQ(called, GetParam().called);
}

INSTANTIATE_TEST_SUITE_P(Results, FinishRouting,
                         ::testing::Values(FinishCase{"rewardedVideo", ShowResult::Skipped, {"skipped"}},
                                           FinishCase{"rewardedVideo", ShowResult::Failed, {"failed"}},
                                           FinishCase{"rewardedVideo", ShowResult::Finished, {"success"}},
                                           FinishCase{"video", ShowResult::Skipped, {}},
                                           FinishCase{"video", ShowResult::Finished, {}},
                                           FinishCase{"RewardedVideo", ShowResult::Finished, {}},
                                           FinishCase{"banner", ShowResult::Finished, {}}));

// The second request replaces the callbacks of the first, which are then never called, not even as
// skipped or failed.
TEST_F(AdsManagerTest, TheFinishGoesToTheLatestRequestsCallbacks) {
    ads.ready["rewardedVideo"] = true;
    ASSERT_TRUE(request("1"));
    ASSERT_TRUE(request("2"));
    ads.finish("rewardedVideo", ShowResult::Skipped);
    EXPECT_EQ(called, std::vector<std::string>{"skipped2"});
}

// The exception must not travel out of the service's finish call, so its message ends up in the
// log instead. The other two callbacks are left empty, which a request allows.
TEST_F(AdsManagerTest, AFailingCallbackIsLoggedAndStopsThere) {
    ads.ready["rewardedVideo"] = true;
    ASSERT_TRUE(AdsManager::ShowRewardedAd([] { throw std::runtime_error("no player"); }, {}, {}));
    EXPECT_NO_THROW(ads.finish("rewardedVideo", ShowResult::Finished));
    EXPECT_TRUE(world.log().contains("no player", LogLevel::Error));
}

TEST_F(AdsManagerTest, StandardAdShowsTheVideoOnlyWhenReady) {
    AdsManager::ShowStandardAd();
    EXPECT_TRUE(ads.shown.empty());
    ads.ready["video"] = true;
    AdsManager::ShowStandardAd();
    // One entry after two calls: the request made before the video was ready is not made up for
    // later.
    EXPECT_EQ(ads.shown, std::vector<std::string>{"video"});
}

TEST_F(AdsManagerTest, BannerRequestedWhileFrozenShowsAtTheFirstTestOnceTheGameRuns) {
    constexpr double dt = 0.125;  // exact in binary, so the 0.5 s tests fall on frames
    world.clock().timeScale = 0.0f;
    AdsManager::ShowBanner();
    step(20, dt);
    ads.ready["banner"] = true;
    step(20, dt);
    EXPECT_TRUE(ads.bannersShown.empty()) << "game time stands still at time scale 0";

    world.clock().timeScale = 1.0f;
    // The clock stood still during both runs of 20 frames, so the whole 0.5 s wait is still ahead
    // and takes four frames of 0.125 s. The limit of 5 s lets the test fail, and not hang, if the
    // banner never comes.
    const double resumed = world.clock().time;
    while (ads.bannersShown.empty() && world.clock().time < resumed + 5.0) step(1, dt);
    EXPECT_DOUBLE_EQ(world.clock().time - resumed, 0.5) << "at the next test, not at once";
    EXPECT_EQ(ads.bannersShown, std::vector<std::string>{"banner"});
    EXPECT_EQ(ads.bannerPosition, BannerPosition::BottomCenter);
    step(20, dt);
    EXPECT_EQ(ads.bannersShown.size(), 1u) << "the routine ends once the banner is shown";
}

// Every run asks for the banner; while it is not ready the requests share
// one wait, and once it is shown the next request waits anew.
TEST_F(AdsManagerTest, BannerAskedForWhileItWaitsWaitsOnce) {
    // Taken before the first request, so the later counts measure only the banner's own routine.
    const std::size_t before = world.scheduler().routineCount();
    for (int run = 0; run < 50; ++run) {
        AdsManager::ShowBanner();
        step(10, 0.125);
    }
    EXPECT_EQ(world.scheduler().routineCount(), before + 1);
    ads.ready["banner"] = true;
    // Ten frames make 1.25 s, enough for a 0.5 s test to come round, show the banner and end the
    // routine.
    step(10, 0.125);
    EXPECT_EQ(ads.bannersShown, std::vector<std::string>{"banner"});
    EXPECT_EQ(world.scheduler().routineCount(), before);
    AdsManager::ShowBanner();
    EXPECT_EQ(ads.bannersShown.size(), 2u) << "a ready banner shows at once";
}

TEST_F(AdsManagerTest, HideBannerHidesThroughTheService) {
    AdsManager::HideBanner();
    EXPECT_EQ(ads.bannerHides, 1);
}

// Uses its own World and not the fixture, whose constructor would create a manager. All placements
// are ready, so the silence can only come from the manager's absence.
TEST(AdsManagerAbsent, OperationsWithoutAManagerDoNothing) {
    World world;
    world.log().quiet = true;
    ScriptedAds ads;
    world.setAds(&ads);
    ads.ready = {{"rewardedVideo", true}, {"video", true}, {"banner", true}};
    bool called = false;
    EXPECT_FALSE(AdsManager::ShowRewardedAd([&] { called = true; }, {}, {}));
    AdsManager::ShowStandardAd();
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    world.frame(1.0);
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_TRUE(ads.bannersShown.empty());
    EXPECT_EQ(ads.bannerHides, 0);
    EXPECT_FALSE(called);
}

// The manager with the desktop's own service, as the app runs them.
TEST_F(AdsManagerTest, ARewardedVideoOfTheLocalServiceEndsInSuccess) {
    LocalAdService local(AdsManager::localPlacements());
    world.setAds(&local);
    // Takes the service out of the world before it is destroyed, since the fixture's world
    // outlives this function. Being declared after the service, it is destroyed first, also when
    // an ASSERT leaves the test early.
    struct Restore {
        World& w;
        ~Restore() { w.setAds(nullptr); }
    } restore{world};
    // The manager made by the fixture was initialised with the scripted service. Loading the scene
    // anew after the switch gives a manager that starts with the local one.
    world.destroyNow(AdsManager::instance->sceneObject());
    world.loadSceneNow("GameScene");
    auto frame = [&](double dt) {
        local.tick(dt);
        world.frame(dt);
    };
    // Two seconds pass first, so that the service has a rewarded video ready when it is requested.
    for (int i = 0; i < 4; ++i) frame(0.5);
    ASSERT_TRUE(request());
    EXPECT_TRUE(local.videoPlaying());
    // Nine frames of 0.5 s reach 4.5 s, just short of the end, and the two further ones pass 5 s.
    // Both loops stop as soon as a callback has run, so an early one is caught by the check that
    // follows.
    for (int i = 0; i < 9 && called.empty(); ++i) frame(0.5);
    EXPECT_TRUE(called.empty()) << "a video plays for 5 s";
    for (int i = 0; i < 2 && called.empty(); ++i) frame(0.5);
    EXPECT_EQ(called, std::vector<std::string>{"success"});
    EXPECT_FALSE(local.videoPlaying());
}

}  // namespace
}  // namespace dj::testing
