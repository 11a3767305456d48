#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dj {

// An orthographic camera: it sees `orthographicSize` world units above and
// below its centre, and `orthographicSize * aspect` to either side.
class Camera : public Component {
  public:
    // Width / height of the screen, which new cameras take; the renderer keeps
    // it and every camera's aspect equal to the window's.
    static inline float screenAspect = 9.0f / 16.0f;

    float orthographicSize = 5.0f;
    float aspect = screenAspect;  // width / height
    Color background = Color::rgb(0x203050);

    Vec2 viewSize() const { return {orthographicSize * 2.0f * aspect, orthographicSize * 2.0f}; }
    Rect viewRect() const;
    // From a point in the view, x and y in 0..1 from the bottom left, to the world.
    Vec2 viewportToWorld(Vec2 viewport) const;
};

}  // namespace dj
