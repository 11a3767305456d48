#pragma once

#include "engine/scene/Component.h"

namespace dj {

// Keeps the world text of its object whole inside the main camera's view. At
// its start it moves the object sideways by as much as the text would stand
// out of either side of the view at any moment of the current state of the
// Animator on the object, with the look of that state, plus `margin`. The text
// is taken as `emWidth` of its size wide per character, with its outline.
class StayInView : public Component {
  public:
    float emWidth = 0.66f;  // wider than the title font's characters
    float margin = 0.1f;    // world units

  protected:
    void start() override;
};

}  // namespace dj
