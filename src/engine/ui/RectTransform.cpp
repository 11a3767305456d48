/*
 * Works out where an element lies by climbing to the root of its tree, then applying anchors,
 * size, pivot and scale one level at a time on the way back. No placement is stored, so each query
 * walks the parent chain again and sees the current values. Window pixels enter or leave only
 * through the canvas space.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace dj::ui {

Rect UiPlacement::canvasRect() const {
    // A negative scale swaps the corners, so they are sorted again.
    const Vec2 a = toCanvas(local.min);
    const Vec2 b = toCanvas(local.max);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

void RectTransform::stretch(float inset) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    // sizeDelta is added to the anchor span: an inset of 10 in a parent 200 wide leaves 180.
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

PixelRect RectTransform::screenRect() const {
    return Canvas::spaceOf(sceneObject()).toScreen(canvasRect());
}

bool RectTransform::containsScreenPoint(Vec2 window) const {
    return canvasRect().contains(Canvas::spaceOf(sceneObject()).toCanvas(window));
}

UiPlacement RectTransform::placementOf(const SceneObject& object) {
    // The recursion ends here; the root's own RectTransform and scale are not read.
    if (!object.parent()) return {Canvas::spaceOf(object).safe, {0.0f, 0.0f}, {1.0f, 1.0f}};
    return placeIn(placementOf(*object.parent()), object);
}

namespace {

// Moves the edges of `p` that lie on the safe area out to the canvas's edges.
void bleedOut(UiPlacement& p, const CanvasSpace& space) {
    constexpr float kOn = 0.5f;  // canvas units
    const Rect r = p.canvasRect();
    Rect out = r;
    if (std::abs(r.min.x - space.safe.min.x) < kOn) out.min.x = 0.0f;
    if (std::abs(r.min.y - space.safe.min.y) < kOn) out.min.y = 0.0f;
    if (std::abs(r.max.x - space.safe.max.x) < kOn) out.max.x = space.size.x;
    if (std::abs(r.max.y - space.safe.max.y) < kOn) out.max.y = space.size.y;
    // toLocal divides by the scale, so a flattened element keeps its rectangle.
    if (p.scale.x == 0.0f || p.scale.y == 0.0f) return;
    p.local = {p.toLocal(out.min), p.toLocal(out.max)};
    if (p.local.min.x > p.local.max.x) std::swap(p.local.min.x, p.local.max.x);
    if (p.local.min.y > p.local.max.y) std::swap(p.local.min.y, p.local.max.y);
}

}  // namespace

UiPlacement RectTransform::placeIn(const UiPlacement& parent, const SceneObject& object) {
    const auto* rt = object.getComponent<RectTransform>();
    if (!rt) return parent;
    const Vec2 span = parent.local.size();
    const Vec2 lo = parent.local.min + scaled(rt->anchorMin, span);
    const Vec2 hi = parent.local.min + scaled(rt->anchorMax, span);
    const Vec2 size = (hi - lo) + rt->sizeDelta;
    // Along x, with a parent from -100 to 100, anchors 0 and 0.5, pivot 0.25 and sizeDelta 20: lo
    // is -100, hi 0, size 120, the pivot lands at -75 and local runs from -30 to 90.
    const Vec2 pivotAt = lo + scaled(hi - lo, rt->pivot) + rt->anchoredPosition;
    UiPlacement p;
    p.local = {-scaled(size, rt->pivot), scaled(size, Vec2{1.0f, 1.0f} - rt->pivot)};
    // Only the parent's scale places the pivot, so the object's own scale leaves it where it is.
    p.origin = parent.toCanvas(pivotAt);
    p.scale = scaled(parent.scale, object.localScale());
    if (rt->bleed) bleedOut(p, Canvas::spaceOf(object));
    return p;
}

RectTransform& RectTransform::of(SceneObject& object) {
    if (auto* rt = object.getComponent<RectTransform>()) return *rt;
    return object.addComponent<RectTransform>();
}

RectTransform& RectTransform::create(World& world, std::string name, SceneObject* parent) {
    return world.createObject(std::move(name), parent).addComponent<RectTransform>();
}

}  // namespace dj::ui
