#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Look.h"
#include "engine/scene/Component.h"

namespace dj {

// Draws a named texture centred on its object, `size` world units at scale 1.
// The component's enabled flag is the drawing's enabled flag.
class SpriteRenderer final : public Component {
  public:
    std::string sprite;
    Vec2 size{1.0f, 1.0f};
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    Look look;  // set by animation looks
};

}  // namespace dj
