// The frame cost of "GameScene" headless (no drawing) while the bot climbs,
// and while the player then stands still on a platform and the spawner keeps
// sending platforms, at 5, 10 and 30 minutes of play (or the minutes given
// as arguments). Prints the median and 99th percentile of 600 frames at each
// point, with the objects and Box2D bodies alive then.
//
//     build/release/bench/game/bench_standing [MINUTES...]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/device/Device.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/core/GameSession.h"
#include "game/player/Controller.h"
#include "game/scene/GameScene.h"
#include "support/BenchGame.h"

namespace {

using namespace dj;
using Wall = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kSample = 600;

struct Figures {
    double median = 0.0;
    double p99 = 0.0;
};

Figures figures(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)]};
}

double timedFrame(World& world) {
    const auto start = Wall::now();
    world.frame(kFrame);
    return std::chrono::duration<double, std::micro>(Wall::now() - start).count();
}

void report(const char* what, World& world, const Figures& f) {
    std::printf("%-28s median %8.1f us   p99 %8.1f us   objects %5zu   bodies %4d\n", what, f.median, f.p99,
                world.objects().size(), world.physics().bodyCount());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<double> minutes;
    for (int i = 1; i < argc; ++i) minutes.push_back(std::atof(argv[i]));
    if (minutes.empty()) minutes = {5.0, 10.0, 30.0};
    std::sort(minutes.begin(), minutes.end());

    const auto dataDir = bench::freshDataDir("standing");
    BasicDevice device;
    GameSession session;
    World world;
    bench::useDevice(world, device, dataDir);
    world.random().seed(1);
    registerGameScenes(world, session);
    world.loadSceneNow("GameScene");
    Autoplay bot(world);

    // Climbing: the bot plays a minute; the second half of it is measured.
    std::vector<double> climbing;
    for (int frame = 0; frame < 3600; ++frame) {
        bot.beforeFrame();
        const double us = timedFrame(world);
        if (frame >= 1800) climbing.push_back(us);
    }
    report("climbing (bot, minute 1)", world, figures(climbing));

    // Then the bot stops once the player stands on a platform.
    SceneObject* player = world.findWithTag("Player");
    for (int frame = 0; frame < 600; ++frame) {
        auto* controller = player->getComponent<Controller>();
        auto* body = player->getComponent<RigidBody>();
        if (controller->isGrounded && std::abs(body->velocity().y) < 1e-3f) break;
        bot.beforeFrame();
        world.frame(kFrame);
    }
    const float height = player->position().y;

    for (double m : minutes) {
        const auto due = static_cast<std::uint64_t>(m * 60.0 * 60.0);
        while (world.clock().frameCount + kSample < due) world.frame(kFrame);
        std::vector<double> sample;
        while (world.clock().frameCount < due) sample.push_back(timedFrame(world));
        const std::string what = "standing still, " + std::to_string(static_cast<int>(m)) + " min";
        if (!sample.empty()) report(what.c_str(), world, figures(sample));
    }
    std::printf("player height %.2f, standing at %.2f\n", player->position().y, height);
    std::filesystem::remove_all(dataDir);
    return 0;
}
