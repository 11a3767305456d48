#pragma once

#include "engine/scene/Component.h"

namespace dj {

// A start button's handler: bind Play to the button's click.
class Click : public Component {
  public:
    // Loads "GameScene" in place of the current scene, after this frame.
    void Play();
};

}  // namespace dj
