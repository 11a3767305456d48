#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Look.h"
#include "engine/render/TextAlign.h"
#include "engine/scene/Component.h"

namespace dj {

// Text drawn in the world, `characterSize` world units high, centred on its
// object (or aligned to it).
class TextMesh final : public Component {
  public:
    std::string text;
    Color color;
    int sortingOrder = 0;
    TextAlign alignment = TextAlign::Center;
    float characterSize = 0.5f;
    std::string font = "title";
    bool outline = true;
    Look look;  // set by animation looks
};

}  // namespace dj
