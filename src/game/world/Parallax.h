#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dj {

// Shifts background layers sideways against the camera's sideways movement:
// each frame the camera's move times ParallaxScale, times (1 + i x
// ParallaxReductionFactor) for layer i, eased by Smoothing x the frame time
// (at 1 or more the layer takes its whole shift at once). Only x changes; a
// camera that moves only up and down leaves the layers alone.
class Parallax : public Component {
  public:
    std::vector<Ref<SceneObject>> Backgrounds;
    float ParallaxScale = 0.0f;
    float ParallaxReductionFactor = 0.0f;
    float Smoothing = 0.0f;

  protected:
    void start() override;
    void update() override;

  private:
    Vec2 _lastPosition;
    Ref<SceneObject> mainCamera;
};

}  // namespace dj
