#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"

namespace dj::ui {

// A pressable element: a click (press and release over it) calls the onClick
// handlers in the order they were added, while interactable. While it is held
// down with the pointer over it, its target graphic is tinted by pressedTint
// and it and everything below it are drawn at pressedScale about its centre;
// when not interactable, the target graphic is tinted by disabledTint.
class Button final : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
  public:
    UiEvent<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the first Graphic on this object
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;

    Graphic* target() const;
    // Held down by the pointer, which is still over it.
    bool isPressed() const;
    // The tint of the target graphic and the scale of the drawing, as of now.
    Color stateTint() const;
    float stateScale() const { return isPressed() ? pressedScale : 1.0f; }

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void onPointerClick(const PointerEventData& event) override;

  protected:
    void onDisable() override { held_ = false; }

  private:
    bool held_ = false;
};

}  // namespace dj::ui
