#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/StateHash.h"
#include "game/replay/BestRun.h"

namespace dj {

class World;
class SceneObject;
class GameSession;

// The best run's figure: at each moment of the run under way, where the best
// run was at the same moment of its own; where it ended once past that. It
// has no collider and touches nothing.
class GhostRunner : public Component {
  public:
    GhostTrack track;
    Ref<Controller> controller;
    void update() override;

  private:
    RunClock clock_;
};

// The ghost beside `player`, when the settings want one, a best run has been
// kept and the run is a normal one (the daily climb's platforms are others).
// Nothing otherwise.
GhostRunner* buildGhost(World& world, const GameSession& session, SceneObject& player);

}  // namespace dj
