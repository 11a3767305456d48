/*
 * Scrolls by moving the content's left edge, reckoned in canvas units throughout; moveContent
 * alone converts that to the content's own position. Drag events place the content directly, while
 * update glides or springs it when no drag is on, measures the drag's speed for the glide to come,
 * and reports a changed position. Both paths remember earlier left edges, which shiftContent must
 * move along with the content.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SmoothDamp.h"

namespace dj::ui {

namespace {

// How far content dragged `overshoot` past an end follows the finger: less and
// less the farther it goes, never more than a view's width.
float rubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // With a view 100 wide, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overshoot < 0 ? -1.0f : 1.0f);
}

}  // namespace

Rect ScrollRect::viewRect() const {
    const SceneObject& view = viewport ? viewport->sceneObject() : sceneObject();
    return RectTransform::placementOf(view).canvasRect();
}

Rect ScrollRect::contentRect() const {
    return content ? content->canvasRect() : Rect{};
}

float ScrollRect::normalizedPosition() const {
    if (!content) return 0.0f;
    const Rect view = viewRect();
    const Rect c = contentRect();
    const float hidden = c.size().x - view.size().x;
    // Content as wide as the view has no range to divide by, so the result is just one end or the
    // other.
    if (std::abs(hidden) < 0.001f) return view.min.x > c.min.x + 0.001f ? 1.0f : 0.0f;
    return (view.min.x - c.min.x) / hidden;
}

void ScrollRect::setNormalizedPosition(float value) {
    if (!content) return;
    const Rect view = viewRect();
    const Rect c = contentRect();
    const float hidden = c.size().x - view.size().x;
    // The inverse of normalizedPosition: with 300 hidden and a value of 0.5, the content's left
    // edge goes 150 left of the view's.
    moveContent(view.min.x - value * hidden - c.min.x);
}

void ScrollRect::moveContent(float dx) {
    if (!content || dx == 0.0f) return;
    const SceneObject& object = content->sceneObject();
    const float parentScale = object.parent() ? RectTransform::placementOf(*object.parent()).scale.x : 1.0f;
    // anchoredPosition is in the parent's units: under a parent scale of 2, a dx of 10 adds 5.
    if (parentScale != 0.0f) content->anchoredPosition.x += dx / parentScale;
}

void ScrollRect::shiftContent(float dx) {
    moveContent(dx);
    // Without these two lines the next onDrag would undo the shift, and update would take it for
    // drag speed.
    dragContentStart_ += dx;
    prevContentMin_ += dx;
}

float ScrollRect::boundsOffset(float contentMin) const {
    if (movementType == Movement::Unrestricted || !content) return 0.0f;
    const Rect view = viewRect();
    const float width = contentRect().size().x;
    float lo = contentMin;
    float hi = contentMin + width;
    // Content narrower than the view may sit anywhere its pivot allows.
    if (width < view.size().x) {
        // Widens the tested span to the view's width, shared out by the pivot. A content of 100 in
        // a view of 300 with pivot 0.5 gets 100 on each side, so only the centred position needs
        // no correction.
        const float excess = view.size().x - width;
        lo -= excess * content->pivot.x;
        hi += excess * (1.0f - content->pivot.x);
    }
    if (lo - view.min.x > 0.001f) return view.min.x - lo;
    if (view.max.x - hi > 0.001f) return view.max.x - hi;
    return 0.0f;
}

float ScrollRect::pointerX(Vec2 window) const {
    return Canvas::spaceOf(sceneObject()).toCanvas(window).x;
}

void ScrollRect::onInitializePotentialDrag(const PointerEventData&) {
    velocity_ = 0.0f;
}

void ScrollRect::onBeginDrag(const PointerEventData& event) {
    if (!content) return;
    dragging_ = true;
    // From where the press began, so the content keeps under the finger.
    dragPointerStart_ = pointerX(event.pressPosition);
    dragContentStart_ = contentRect().min.x;
}

void ScrollRect::onDrag(const PointerEventData& event) {
    if (!dragging_ || !content) return;
    // Reckoned from the start of the drag and not from the current place, so the rubber band's
    // resistance does not pile up from event to event.
    float target = dragContentStart_ + pointerX(event.position) - dragPointerStart_;
    const float offset = boundsOffset(target);
    target += offset;
    // The target now sits on the bound, and part of the overshoot is given back. Dragged 100 past
    // the end of a view 100 wide, the content shows about 35.5 past it.
    if (movementType == Movement::Elastic && offset != 0.0f)
        target -= rubberBand(offset, viewRect().size().x);
    moveContent(target - contentRect().min.x);
}

void ScrollRect::onEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::onEnable() {
    // Takes the current place as the baseline, so that movement made while disabled is not
    // reported as a change.
    prevContentMin_ = contentRect().min.x;
    prevNormalized_ = normalizedPosition();
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = 0.0f;
}

void ScrollRect::update() {
    if (!content) return;
    const float dt = world().clock().unscaledDeltaTime;
    const float now = contentRect().min.x;
    const float offset = boundsOffset(now);
    if (!dragging_ && (offset != 0.0f || velocity_ != 0.0f) && dt > 0.0f) {
        float next = now;
        if (movementType == Movement::Elastic && offset != 0.0f) {
            next = smoothDamp(now, now + offset, velocity_, elasticity, dt);
            if (std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
        } else if (inertia) {
            // The power makes the slowdown independent of the frame rate: at 0.135, a speed of
            // 1000 is about 135 after one second, however many steps that took.
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_) < 1.0f) velocity_ = 0.0f;
            next += velocity_ * dt;
        } else {
            velocity_ = 0.0f;
        }
        if (movementType == Movement::Clamped) {
            // Checked on the new place, so the content stops at the end within this same step.
            const float clamp = boundsOffset(next);
            if (clamp != 0.0f) velocity_ = 0.0f;
            next += clamp;
        }
        moveContent(next - now);
    }
    const float moved = contentRect().min.x;
    if (dragging_ && inertia && dt > 0.0f) {
        const float dragSpeed = (moved - prevContentMin_) / dt;
        // Smooths out uneven pointer steps: a dt of 0.02 goes 20% of the way to the measured
        // speed, and the cap keeps long frames from overshooting it. This is the speed the glide
        // starts with on release.
        velocity_ += (dragSpeed - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    prevContentMin_ = moved;
    const float value = normalizedPosition();
    if (value != prevNormalized_) {
        prevNormalized_ = value;
        onValueChanged.invoke(value);
    }
}

}  // namespace dj::ui
