#pragma once

#include "engine/scene/Component.h"

namespace dj {

// A start button's handler: bind startGame to the button's click.
class ButtonManager : public Component {
  public:
    // Loads "GameScene" in place of the current scene, after this frame.
    void startGame();
};

}  // namespace dj
