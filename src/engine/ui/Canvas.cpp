/*
 * Finds the canvas of an element by climbing to its root object, and derives the layout space from
 * the world's screen. Only canvases on root objects count, both there and in the list for drawing.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace dj::ui {

CanvasSpace Canvas::space() const {
    return CanvasSpace::fit(world().screen(), referenceResolution);
}

Canvas* Canvas::of(const SceneObject& object) {
    const SceneObject* root = &object;
    while (root->parent()) root = root->parent();
    return root->getComponent<Canvas>();
}

// Without a canvas at the root, the space is fitted with the default reference resolution.
CanvasSpace Canvas::spaceOf(const SceneObject& object) {
    if (const Canvas* canvas = of(object)) return canvas->space();
    return CanvasSpace::fit(object.world().screen());
}

std::vector<Canvas*> Canvas::backToFront(const World& world, bool inactiveToo) {
    std::vector<Canvas*> canvases;
    if (inactiveToo) {
        for (const auto& object : world.objects())
            if (!object->parent() && !object->isBeingDestroyed())
                for (Canvas* canvas : object->getComponents<Canvas>()) canvases.push_back(canvas);
    } else {
        for (Canvas* canvas : world.findComponents<Canvas>())
            if (canvas->enabled() && !canvas->sceneObject().parent()) canvases.push_back(canvas);
    }
    // Stable, so canvases of equal order stay as they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace dj::ui
