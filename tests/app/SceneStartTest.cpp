// Every scene the runner can start, run headless as `--scene NAME` runs it,
// until it shows what it is there for, with its last frame drawn: the game's
// start panel out of the loading screen, the carousel scenes' carousel opened
// by their scripted finger, the development scenes' first frames. None of
// them may write an error to the log on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/App.h"
#include "app/FrameLoop.h"
#include "engine/scene/World.h"
#include "game/core/GameSession.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

using Goal = std::function<bool(const World&)>;

bool shown(const World& world, const char* name) {
    return world.find(name) != nullptr;
}

// The start panel stands, and nothing of the loading screen or of the sky
// the display comes out of is left over it.
bool startPanelOut(const World& world) {
    return shown(world, "resumeBtn") && !shown(world, "Splash") && !shown(world, "EndTransition");
}

Goal carouselOpen(const char* screen) {
    return [screen](const World& world) { return shown(world, screen); };
}

Goal framesRun(std::uint64_t frames) {
    return [frames](const World& world) { return world.clock().frameCount >= frames; };
}

class SceneStartTest : public testing::EngineFixture {};

TEST_F(SceneStartTest, EverySceneTheRunnerStartsReachesWhatItIsFor) {
    const std::map<std::string, Goal> goals{
        {"GameScene", startPanelOut},
        {"CharacterCarousel", carouselOpen("CharacterCarousel")},
        {"LevelCarousel", carouselOpen("LevelCarousel")},
        {"EngineDemo", framesRun(30)},
        {"Gallery", framesRun(30)},
    };
    // The loading screen takes 1.6 s and the carousel opens 0.3 s after it;
    // 10 s is ample for every goal.
    constexpr long kFrameLimit = 600;

    GameSession names;  // only for the list of scenes
    registerAllScenes(world, names);
    for (const std::string& scene : world.sceneNames()) {
        SCOPED_TRACE(scene);
        const auto goal = goals.find(scene);
        ASSERT_NE(goal, goals.end()) << "a scene the runner starts without a goal in this test";
        Options o;
        o.headless = true;
        o.frames = kFrameLimit;
        o.scene = scene;
        o.language = "en";
        o.dataDir = (dataDir / scene).string();
        o.screenshot = (dataDir / (scene + ".png")).string();
        std::filesystem::create_directories(o.dataDir);

        AppSession session(o);
        ASSERT_EQ(session.start(), 0);
        World& started = session.world();
        bool reached = false;
        session.loop().finished = [&] { return reached = goal->second(started); };
        EXPECT_TRUE(session.loop().runHeadless());
        EXPECT_TRUE(reached) << "not reached in " << started.clock().frameCount << " frames";
        EXPECT_TRUE(std::filesystem::exists(o.screenshot));
        for (const Log::Line& line : started.log().lines())
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

}  // namespace
}  // namespace dj
