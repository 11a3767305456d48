#pragma once

// What the game's benchmarks share: a data folder of their own, emptied, and a
// World over a device that reads the game's assets from the source tree.

#include <filesystem>
#include <string>

#include "engine/device/Device.h"
#include "engine/scene/World.h"

namespace dj::bench {

// An empty folder under the temporary folder, named after the benchmark.
inline std::filesystem::path freshDataDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("driftjump-bench-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// `world` over `device`, which keeps its saves in `dataDir`; the log quiet.
inline void useDevice(World& world, BasicDevice& device, const std::filesystem::path& dataDir) {
    device.setDataPath(dataDir.string());
    device.setAssetsPath(DRIFTJUMP_ASSETS_DIR);
    world.log().quiet = true;
    world.setDevice(&device);
}

}  // namespace dj::bench
