#pragma once

#include "engine/scene/Component.h"

namespace dj {

// On the camera: a slow sway to either side of the player, in game time, so
// that the background layers behind the world show their depth (Parallax)
// while the player stays near the middle of the view. Only the camera's own
// x changes; with less motion on, it keeps still.
class CameraSway : public Component {
  public:
    float amplitude = 0.0f;  // world units either way
    float period = 1.0f;     // game seconds for a sway there and back

  protected:
    void update() override;
};

}  // namespace dj
