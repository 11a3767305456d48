#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Component.h"

namespace dj {
class World;
class SceneObject;
}  // namespace dj

namespace dj::ui {

// Where one object of a UI tree lies: its own rectangle around its pivot in its
// own units, and the map from those units to canvas units.
struct UiPlacement {
    Rect local;              // around the pivot (the pivot is the origin)
    Vec2 origin;             // the pivot in canvas units
    Vec2 scale{1.0f, 1.0f};  // canvas units per own unit (the objects' scales)

    Vec2 toCanvas(Vec2 p) const { return origin + scaled(p, scale); }
    Vec2 toLocal(Vec2 canvas) const {
        return {(canvas.x - origin.x) / scale.x, (canvas.y - origin.y) / scale.y};
    }
    Rect canvasRect() const;
};

// The rectangle of a UI element, relative to its parent's rectangle. The
// anchors are fractions of the parent's rectangle (0,0 bottom left, 1,1 top
// right); the element's size is the span between the anchors plus sizeDelta
// (with equal anchors, sizeDelta is the size: x the width, y the height); its
// pivot (fractions of its own rectangle) sits at anchoredPosition from the
// point the pivot picks between the anchors. The object's local scale scales
// the element and everything below it about the pivot. The root object of a
// UI tree covers its canvas's safe area; an object without a RectTransform
// fills its parent.
class RectTransform final : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};
    // Its edges that lie on the safe area's reach on to the canvas's: for a
    // backdrop or a veil that covers the whole column, notches and all.
    bool bleed = false;

    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, less `inset` on every side.
    void stretch(float inset = 0.0f);

    // Own rectangle around the pivot, in own units.
    Rect rect() const { return placement().local; }
    UiPlacement placement() const { return placementOf(sceneObject()); }
    Rect canvasRect() const { return placement().canvasRect(); }
    // In window pixels (y down), for its world's screen.
    PixelRect screenRect() const;
    bool containsScreenPoint(Vec2 window) const;

    static UiPlacement placementOf(const SceneObject& object);
    // The placement of `object`, whose parent lies at `parent`.
    static UiPlacement placeIn(const UiPlacement& parent, const SceneObject& object);
    // The object's RectTransform, added if it has none.
    static RectTransform& of(SceneObject& object);
    // A new object with a RectTransform under `parent`.
    static RectTransform& create(World& world, std::string name, SceneObject* parent);
};

}  // namespace dj::ui
