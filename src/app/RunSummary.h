#pragma once

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "game/core/RunTally.h"

namespace dj {

class World;

// What a run did, for --summary: frames, landings (every "OnPlayerDetected"
// on the scene's bus), the score, perfect landings and best combo of the run
// in play, the saved star total and how high the player got, and what the
// world brought the whole session (stars picked, jetpack flights, spring
// pushes, broken platforms, enemies, retired markers, fireworks,
// decorations). Attach it after the scene is loaded and call afterFrame once
// per frame.
class RunSummary {
  public:
    void attach(World& world);
    void afterFrame(World& world);
    // One line of JSON, without the line break.
    std::string json(World& world) const;

    int landings() const { return *landings_; }
    float maxHeight() const { return maxHeight_; }
    // What the world brought the session so far (RunTally), null before attach.
    const RunTally* worldTally() const { return tally_.get(); }

  private:
    std::shared_ptr<int> landings_ = std::make_shared<int>(0);
    Ref<RunTally> tally_;
    float maxHeight_ = -1e9f;
};

}  // namespace dj
