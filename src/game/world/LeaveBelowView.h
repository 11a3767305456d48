#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dj {

class Camera;
class BelowView;
class BoxCollider;

// On a drifting platform: once the top of its box has dropped under the
// bottom edge of the view (BelowView's, where the scene has one, else the
// main camera's), the platform leaves the scene. Its
// box goes at once, so no area below the view meets it on the way out; in
// particular the recycler, which would take any "Platform" for a plain
// typed platform and place a new typed platform for it, so that each step
// of the climb would add one to the world for good.
class LeaveBelowView : public Component {
  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    Ref<Camera> camera_;
    Ref<BelowView> belowView_;
    Ref<BoxCollider> box_;
};

}  // namespace dj
