#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/CanvasSpace.h"

namespace dj {
class World;
class SceneObject;
}  // namespace dj

namespace dj::ui {

// The root of a UI tree: put one on the root scene object of each UI; the
// elements below it are laid out in its space and drawn over the world.
// Canvases with a higher sortingOrder are drawn over (and hit before) lower ones.
class Canvas : public Component {
  public:
    Vec2 referenceResolution = CanvasSpace::kReference;
    int sortingOrder = 0;

    // The mapping for the size of its world's screen.
    CanvasSpace space() const;
    float scaleFactor() const { return space().scale; }

    // The canvas at the root of `object`'s tree, if there is one.
    static Canvas* of(const SceneObject& object);
    // The space `object` is laid out in: its canvas's, or the default one.
    static CanvasSpace spaceOf(const SceneObject& object);
    // Enabled canvases on active root objects, back to front; with
    // `inactiveToo`, every canvas on a root object.
    static std::vector<Canvas*> backToFront(const World& world, bool inactiveToo = false);
};

}  // namespace dj::ui
