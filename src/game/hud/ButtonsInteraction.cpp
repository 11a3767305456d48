/*
 * Shrinks the object relative to its current scale on press, but sets an absolute scale of 1 on
 * release, so a different resting scale would not survive a tap.
 */
#include "game/hud/ButtonsInteraction.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace dj {

bool ButtonsInteraction::interactable() const {
    const auto* button = sceneObject().getComponent<ui::Button>();
    return !button || button->interactable;
}

void ButtonsInteraction::OnPointerDown(const ui::PointerEventData& /*eventData*/) {
    if (!interactable()) return;
    sceneObject().setLocalScale(sceneObject().localScale() - Vec2{kShrink, kShrink});
}

void ButtonsInteraction::OnPointerUp(const ui::PointerEventData& /*eventData*/) {
    if (interactable()) sceneObject().setLocalScale({1.0f, 1.0f});
    // Removal does not depend on the button being interactable.
    if (removeOnClick) world().destroy(*this);
}

}  // namespace dj
