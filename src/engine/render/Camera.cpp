/*
 * Works out the camera's world view afresh on each call, from its object's position and the play
 * column's shape.
 */
#include "engine/render/Camera.h"

#include "engine/scene/World.h"

namespace dj {

float Camera::aspect() const {
    return world().screen().columnAspect();
}

Rect Camera::viewRect() const {
    const Vec2 c = sceneObject().position();
    const Vec2 half = viewSize() * 0.5f;
    return {c - half, c + half};
}

Vec2 Camera::viewportToWorld(Vec2 viewport) const {
    const Rect r = viewRect();
    // Nothing is clamped: x = 1.5 lands half a view width past the right edge.
    return {r.min.x + viewport.x * (r.max.x - r.min.x), r.min.y + viewport.y * (r.max.y - r.min.y)};
}

}  // namespace dj
