#pragma once

#include "engine/scene/Component.h"

namespace dj {

// A spring board: it pushes what lands on it up harder than a platform does
// (PushRule.h) and shows its stretched spring for 0.3 s with a boing. Child 0
// is the spring at rest, child 1 the stretched spring (inactive in the
// template); the board's own audio source holds the boing. Each landing runs
// its own stretch, so a second landing within 0.3 s sounds again and the
// first stretch's end may cut the second one short.
class BigBounce : public Component {
  public:
    static constexpr float kForce = 1250.0f;
    static constexpr float kStretchTime = 0.3f;  // game seconds

    void EnableSpring();
    void DisableSpring();

  protected:
    void onCollisionEnter(SceneObject& other) override;

  private:
    Routine JumpSpring();
};

}  // namespace dj
