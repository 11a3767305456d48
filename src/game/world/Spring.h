#pragma once

#include "engine/scene/Component.h"

namespace dj {

// A spring: it pushes what lands on it up as hard as a spring board does
// (PushRule.h), and does nothing else.
class Spring : public Component {
  public:
    static constexpr float kForce = 1250.0f;

  protected:
    void onCollisionEnter(SceneObject& other) override;
};

}  // namespace dj
