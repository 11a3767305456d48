#include <cstdio>
#include <memory>

#include "app/DemoScene.h"
#include "app/Options.h"
#include "backends/sdl/SdlDevice.h"
#include "engine/physics/Physics.h"
#include "engine/scene/StateHash.h"
#include "engine/scene/World.h"

using namespace dj;

int main(int argc, char** argv) {
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "driftjump: %s\n%s", error.c_str(), usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", usage().c_str());
        return 0;
    }
    if (options->version) {
        std::printf("driftjump %s\n", DRIFTJUMP_VERSION);
        return 0;
    }

    World world;
    world.random().seed(options->seedGiven ? options->seed : 1);
    SdlDevice device(options->dataDir, options->assetsDir.empty() ? DRIFTJUMP_ASSETS_DIR : options->assetsDir,
                     options->language);
    world.setDevice(&device);
    registerDemoScene(world);
    world.loadSceneNow(options->scene.empty() ? "EngineDemo" : options->scene);

    const long frames = options->frames >= 0 ? options->frames : 600;
    std::size_t nextTap = 0;
    for (long frame = 0; frame < frames; ++frame) {
        while (nextTap < options->tapFrames.size() &&
               options->tapFrames[nextTap] <= static_cast<double>(frame)) {
            world.input().press({270.0f, 480.0f});
            world.input().release();
            ++nextTap;
        }
        world.frame(options->fixedDt);
    }
    if (options->summary)
        std::printf("{\"frames\":%ld,\"objects\":%zu,\"hash\":\"%016llx\"}\n", frames, world.objects().size(),
                    static_cast<unsigned long long>(stateHash(world)));
    return 0;
}
