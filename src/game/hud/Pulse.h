#pragma once

#include "engine/scene/Component.h"

namespace dj {

// Breathes its object's scale in and out, to draw the eye to a hint. Runs on
// real time, so it goes on while the game is paused.
class Pulse : public Component {
  public:
    float amplitude = 0.05f;  // of the scale, either way
    float period = 1.2f;      // seconds

  protected:
    void update() override;
};

}  // namespace dj
