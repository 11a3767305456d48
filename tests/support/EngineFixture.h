#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/device/Device.h"
#include "engine/scene/World.h"

namespace dj::testing {

// A World with a silent audio backend, a basic device over a fresh temporary
// data folder, a quiet log and a fixed frame time. Steps frames, taps.
class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() {
        world.log().quiet = true;
        dataDir = std::filesystem::temp_directory_path() /
                  ("driftjump-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        device.setDataPath(dataDir.string());
        device.setAssetsPath(DRIFTJUMP_TEST_ASSETS_DIR);
        world.setDevice(&device);
        world.setAudio(&audio);
        world.makeCurrent();
    }
    ~EngineFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) world.frame(dt);
    }
    // A press and release of the primary pointer, seen by the next frame.
    void tap(Vec2 windowPosition = {270.0f, 480.0f}) {
        world.input().press(windowPosition);
        world.input().release();
    }

    // The world goes in TearDown, before the members of derived fixtures that
    // its components may still write to while they are destroyed.
    void TearDown() override { worldOwner.reset(); }

    BasicDevice device;
    SilentAudio audio;
    std::unique_ptr<World> worldOwner = std::make_unique<World>();
    World& world = *worldOwner;
    std::filesystem::path dataDir;

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

}  // namespace dj::testing
