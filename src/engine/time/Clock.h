#pragma once

#include <cstdint>

namespace dj {

// Game time runs at `timeScale` times real time; waits in game time stand still
// at scale 0, waits in real time do not.
struct Clock {
    float timeScale = 1.0f;
    double time = 0.0;       // game seconds since the world began
    double realTime = 0.0;   // real seconds since the world began
    float deltaTime = 0.0f;  // game seconds of this frame (the physics step inside a physics step)
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a stall never runs more game time than this in one frame
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace dj
