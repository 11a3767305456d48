#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Raycast.h"

namespace dj::ui {

// Turns the primary pointer of World::input() into UI events, once per frame
// step: a press goes to the front-most element under it (see PointerEvents.h
// for how the receiver is chosen); its release goes to that same element
// wherever the pointer is, followed by a click if the pointer is still over
// it. Moving farther than dragThreshold from the press starts a drag of the
// nearest draggable element; if that is not the pressed element, the press
// ends there (pointer up, no click). A press that an element receives is
// marked taken on World::input(), for those who read the pointer after this
// system in the frame. One per world.
class EventSystem : public Component {
  public:
    float dragThreshold = 10.0f;  // window pixels

    static EventSystem* current(const World& world);

    // All UI elements under a window position, front to back.
    std::vector<UiHit> raycastAll(Vec2 position) const;
    // Whether a press is held, and which object receives its release.
    bool pressing() const { return pressing_; }
    SceneObject* pressedObject() const { return pressTarget_.get(); }
    bool dragging() const { return dragging_; }

  protected:
    void update() override;
    void onDisable() override;

  private:
    void press(Vec2 position);
    void moveTo(Vec2 position);
    void release(Vec2 position);
    void reset();
    PointerEventData eventAt(Vec2 position) const;

    bool pressing_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    Ref<SceneObject> pressTarget_;
    Ref<SceneObject> dragTarget_;
};

}  // namespace dj::ui
