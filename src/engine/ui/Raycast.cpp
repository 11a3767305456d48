/*
 * Finds the elements under a window point by walking the object tree of each canvas from back to
 * front, parents before children, and then reversing the list. Each placement is handed down the
 * recursion, which saves working it out from the root again for every object.
 */
#include "engine/ui/Raycast.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace dj::ui {

namespace {

struct Cast {
    Vec2 point;  // canvas units
    Canvas* canvas;
    std::vector<UiHit>& hits;  // back to front while collecting
};

bool masks(const SceneObject& object) {
    const auto* mask = object.getComponent<RectMask>();
    return mask && mask->enabled();
}

void collect(Cast& cast, SceneObject& object, const UiPlacement& placement) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!object.activeSelf() || object.isBeingDestroyed()) return;
    const Rect rect = placement.canvasRect();
    // Nothing below a mask can be hit outside it.
    if (masks(object) && !rect.contains(cast.point)) return;
    if (rect.contains(cast.point)) {
        for (Graphic* graphic : object.getComponents<Graphic>())
            if (graphic->enabled() && graphic->raycastTarget)
                cast.hits.push_back({&object, graphic, cast.canvas});
    }
    // Children are tried even if the point misses this object, since they may stick out of its
    // rectangle.
    for (SceneObject* child : object.children())
        collect(cast, *child, RectTransform::placeIn(placement, *child));
}

}  // namespace

std::vector<UiHit> raycastAll(const World& world, Vec2 position) {
    std::vector<UiHit> hits;
    for (Canvas* canvas : Canvas::backToFront(world)) {
        SceneObject& root = canvas->sceneObject();
        Cast cast{canvas->space().toCanvas(position), canvas, hits};
        collect(cast, root, RectTransform::placementOf(root));
    }
    // A panel with a button on it is collected as panel, button and returned as button, panel.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool anyHitNamed(const std::vector<UiHit>& hits, std::string_view name) {
    return std::any_of(hits.begin(), hits.end(), [&](const UiHit& h) { return h.object->name() == name; });
}

}  // namespace dj::ui
