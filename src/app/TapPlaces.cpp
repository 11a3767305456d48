/*
 * Works out where a scripted press lands, in window pixels, and whether it would arrive. A point
 * of the reference canvas is converted directly, while a name is first resolved to an object whose
 * rectangle gives the middle. The reach check casts at that same middle, so its answer says
 * nothing about the rest of the element.
 */
#include "app/TapPlaces.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/RectTransform.h"
#include "game/player/DefeatManager.h"

namespace dj {

Vec2 referenceCanvasPoint(const World& world, Vec2 reference) {
    // The reference canvas lies in the middle of the safe area.
    const ui::CanvasSpace space = ui::CanvasSpace::fit(world.screen());
    const Vec2 margin = space.safe.min + (space.safe.size() - ui::CanvasSpace::kReference) * 0.5f;
    // Canvas y runs upward, so the reference's y is flipped before the margin is added. With a
    // 1080 x 2400 safe area starting at 0, the margin is (0, 240) and reference (540, 100) becomes
    // canvas (540, 2060).
    const Vec2 canvas{margin.x + reference.x, margin.y + (ui::CanvasSpace::kReference.y - reference.y)};
    return space.toScreen(canvas);
}

SceneObject* namedElement(const World& world, const std::string& name) {
    // These four names never fall back to the search by object name below.
    if (name == "resumeBtn" || name == "adBtn" || name == "characterBtn" || name == "levelBtn") {
        SceneObject* canvas = world.findWithTag("UiManager");
        const DefeatManager* defeat = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
        if (!defeat) return nullptr;
        const Ref<ui::Button>& button = name == "resumeBtn"      ? defeat->resumeBtn
                                        : name == "adBtn"        ? defeat->adBtn
                                        : name == "characterBtn" ? defeat->characterBtn
                                                                 : defeat->levelBtn;
        if (!button || !button->sceneObject().activeInHierarchy()) return nullptr;
        return &button->sceneObject();
    }
    // The first such element among the World's objects, found through its
    // list of rectangles rather than a walk over every object.
    SceneObject* first = nullptr;
    // The list's order is not relied on: among objects sharing the name, the lowest sequence wins.
    for (const Component* c : world.componentsOfType<ui::RectTransform>()) {
        SceneObject& object = c->sceneObject();
        if (object.name() == name && !object.isBeingDestroyed() && object.activeInHierarchy() &&
            (!first || object.sequence() < first->sequence()))
            first = &object;
    }
    return first;
}

Vec2 elementCentre(SceneObject& element) {
    return ui::RectTransform::of(element).screenRect().center();
}

bool pressReaches(const World& world, SceneObject& element) {
    if (!element.activeInHierarchy() || element.isBeingDestroyed()) return false;
    const auto hits = ui::raycastAll(world, elementCentre(element));
    if (hits.empty()) return false;
    // The front hit may be a child, such as a label on a button, so its parents are climbed too.
    for (const SceneObject* o = hits.front().object; o; o = o->parent())
        if (o == &element) return true;
    return false;
}

}  // namespace dj
