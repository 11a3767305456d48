/*
 * Turns pointer events into a held flag and click calls, and works out the pressed look from that
 * flag on each query.
 */
#include "engine/ui/Button.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace dj::ui {

Graphic* Button::target() const {
    if (Graphic* graphic = targetGraphic.get()) return graphic;
    return sceneObject().getComponent<Graphic>();
}

bool Button::isPressed() const {
    // The flag survives the pointer sliding off, so the pressed look returns when it slides back
    // before release.
    if (!held_ || !interactable || !isActiveAndEnabled()) return false;
    const Vec2 pointer = world().input().pointerPosition();
    return RectTransform::placementOf(sceneObject())
        .canvasRect()
        .contains(Canvas::spaceOf(sceneObject()).toCanvas(pointer));
}

Color Button::stateTint() const {
    if (!interactable) return disabledTint;
    return isPressed() ? pressedTint : Color{};
}

void Button::onPointerDown(const PointerEventData&) {
    // A press that begins while not interactable stays unheld, even if the button is enabled
    // before release.
    held_ = interactable;
}

void Button::onPointerUp(const PointerEventData&) {
    held_ = false;
}

void Button::onPointerClick(const PointerEventData&) {
    if (interactable) onClick.invoke();
}

}  // namespace dj::ui
