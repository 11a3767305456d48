#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dj {

class Camera;
class Controller;
class Launch;

// The bottom edge of the view as it stands while the player stands on a
// platform. Its object keeps to that edge, and the areas below the view
// (the recycler's, the platform spawner's) ride on it: they follow the climb,
// not each jump or throw, so that a throw high over the climb does not sweep
// them through the platforms the player comes back down to. Drifting
// platforms leave the scene below it (LeaveBelowView). It moves at most
// kFollowStep in a physics step, less than any area below it is high, so
// that the areas meet everything they pass even after a long throw.
class BelowView : public Component {
  public:
    static constexpr float kFollowStep = 0.3f;

    // The edge, in world units of height.
    float edge() const;

  protected:
    void awake() override;
    void fixedUpdate() override;

  private:
    bool standing() const;

    Ref<Camera> camera_;
    Ref<Controller> controller_;
    Ref<Launch> launch_;
};

}  // namespace dj
