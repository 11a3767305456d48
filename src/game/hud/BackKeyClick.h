#pragma once

#include "engine/scene/Component.h"

namespace dj {

// Clicks the button on its own object when the back key goes down (a phone's
// back button, Esc on the desktop), as a finger on it would: only while the
// button is active and interactable. On the pause toggle it pauses and resumes.
class BackKeyClick : public Component {
  protected:
    void update() override;
};

}  // namespace dj
