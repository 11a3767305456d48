#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace dj {

// An orthographic camera: it sees `orthographicSize` world units above and
// below its centre, and `orthographicSize * aspect()` to either side.
class Camera : public Component {
  public:
    float orthographicSize = 5.0f;
    Color background = Color::rgb(0x203050);
    // What fills the window beside the play column (its screen's); a clear
    // colour lets the background show there.
    Color border = Color::rgb(0x000000, 0.0f);

    // Width / height: that of its world's play column, which the view fills.
    float aspect() const;
    Vec2 viewSize() const { return {orthographicSize * 2.0f * aspect(), orthographicSize * 2.0f}; }
    Rect viewRect() const;
    // From a point in the view, x and y in 0..1 from the bottom left, to the world.
    Vec2 viewportToWorld(Vec2 viewport) const;
};

}  // namespace dj
