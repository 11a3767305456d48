/*
 * Works out where UI elements lie by composing placements from the root of the tree down to the
 * object. Nothing is cached: each query walks up through the parents again, so changes to anchors,
 * sizes or scales show at once.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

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
    sizeDelta = {-2.0f * inset, -2.0f * inset};
}

PixelRect RectTransform::screenRect() const {
    return Canvas::spaceOf(sceneObject()).toScreen(canvasRect());
}

bool RectTransform::containsScreenPoint(Vec2 window) const {
    return canvasRect().contains(Canvas::spaceOf(sceneObject()).toCanvas(window));
}

UiPlacement RectTransform::placementOf(const SceneObject& object) {
    // The root takes the canvas size whatever its own RectTransform or scale says.
    if (!object.parent()) return {{{0.0f, 0.0f}, Canvas::spaceOf(object).size}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    return placeIn(placementOf(*object.parent()), object);
}

UiPlacement RectTransform::placeIn(const UiPlacement& parent, const SceneObject& object) {
    const auto* rt = object.getComponent<RectTransform>();
    if (!rt) return parent;
    const Vec2 span = parent.local.size();
    const Vec2 lo = parent.local.min + scaled(rt->anchorMin, span);
    const Vec2 hi = parent.local.min + scaled(rt->anchorMax, span);
    const Vec2 size = (hi - lo) + rt->sizeDelta;
    // For a parent spanning -100 to 100 in x, anchors at 0.5, pivot 0, position 10 and sizeDelta
    // 50, the pivot lands at 10 and the local rectangle runs from 0 to 50.
    const Vec2 pivotAt = lo + scaled(hi - lo, rt->pivot) + rt->anchoredPosition;
    UiPlacement p;
    p.local = {-scaled(size, rt->pivot), scaled(size, Vec2{1.0f, 1.0f} - rt->pivot)};
    // Mapped with the parent's scale alone, so the object's own scale leaves its pivot in place.
    p.origin = parent.toCanvas(pivotAt);
    p.scale = scaled(parent.scale, object.localScale());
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
