/*
 * Turns a press of the back key into a click by invoking the button's own handlers, without
 * sending pointer events.
 */
#include "game/hud/BackKeyClick.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace dj {

void BackKeyClick::update() {
    if (!world().input().backDown()) return;
    auto* button = sceneObject().getComponent<ui::Button>();
    if (button && button->interactable && button->isActiveAndEnabled()) button->onClick.invoke();
}

}  // namespace dj
