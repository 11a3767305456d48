#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace dj {

// The pressed look of a button, on the button's own object: while the finger
// is down the object's scale shrinks by 0.05 on each axis, and on release it
// springs back to 1. With removeOnClick it removes itself at the first
// release. A button that is not interactable gets no pressed look; one made
// non-interactable while held keeps its shrunk scale. An object without a
// button counts as interactable.
class ButtonsInteraction : public Component, public ui::PointerDownHandler, public ui::PointerUpHandler {
  public:
    static constexpr float kShrink = 0.05f;

    bool removeOnClick = false;

    void OnPointerDown(const ui::PointerEventData& eventData);
    void OnPointerUp(const ui::PointerEventData& eventData);

    void onPointerDown(const ui::PointerEventData& eventData) override { OnPointerDown(eventData); }
    void onPointerUp(const ui::PointerEventData& eventData) override { OnPointerUp(eventData); }

  private:
    bool interactable() const;
};

}  // namespace dj
