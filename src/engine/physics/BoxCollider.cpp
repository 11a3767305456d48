/*
 * Passes a box's enabling, disabling and shape changes on to its world's physics, which owns the
 * registered state and the Box2D shape, and works out the box's world rectangle.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace dj {

void BoxCollider::onEnable() {
    world().physics().colliderEnabled(*this);
}
void BoxCollider::onDisable() {
    world().physics().colliderDisabled(*this);
}

void BoxCollider::refresh() {
    if (registered_) world().physics().colliderChanged(*this);
}

void BoxCollider::setSize(Vec2 size) {
    size_ = size;
    refresh();
}

void BoxCollider::setOffset(Vec2 offset) {
    offset_ = offset;
    refresh();
}

void BoxCollider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    // The old role is fully withdrawn before the flag flips, because physics reads trigger_ while
    // unregistering. The collider returns with a new serial.
    if (registered_) {
        onDisable();
        trigger_ = trigger;
        onEnable();
    } else {
        trigger_ = trigger;
    }
}

Rect BoxCollider::bounds() const {
    const SceneObject& object = sceneObject();
    const Vec2 center = object.localToWorld(offset_);
    const Vec2 scale = object.lossyScale();
    const float hx = std::abs(size_.x * scale.x) * 0.5f;
    const float hy = std::abs(size_.y * scale.y) * 0.5f;
    const float r = object.rotation() * 3.14159265358979f / 180.0f;
    const float c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    // A 2 x 1 box turned 90 degrees has c = 0 and s = 1, so its half size becomes 0.5 x 1.
    const Vec2 half{c * hx + s * hy, s * hx + c * hy};
    return {center - half, center + half};
}

}  // namespace dj
