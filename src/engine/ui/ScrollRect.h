#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace dj::ui {

// A horizontal scroll view: dragging moves `content` (usually a child of the
// viewport) sideways; on release it glides on and slows down (inertia), and
// content pulled past an end springs back (elastic). Runs on real time, so it
// works while the game is paused. Clip it by putting a RectMask on the viewport.
//
// normalizedPosition is 0 with the content's left edge on the viewport's left
// edge and 1 with the right edges together; values beyond 0..1 are past an end.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
  public:
    enum class Movement { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's rectangle
    Movement movementType = Movement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    // The normalized position, whenever it changed since the last frame step.
    UiEvent<float> onValueChanged;

    float normalizedPosition() const;
    void setNormalizedPosition(float value);
    float velocity() const { return velocity_; }  // canvas units per second, + moves content right
    void setVelocity(float v) { velocity_ = v; }
    void stopMovement() { velocity_ = 0.0f; }
    bool dragging() const { return dragging_; }

    Rect viewRect() const;     // canvas units
    Rect contentRect() const;  // canvas units
    // Moves the content by `dx` canvas units (right for dx > 0).
    void moveContent(float dx);
    // Moves the content without it counting as motion: a drag in progress and
    // the speed carry on as if the content had always been there. For views
    // that rearrange their content as they scroll.
    void shiftContent(float dx);

    void onInitializePotentialDrag(const PointerEventData& event) override;
    void onBeginDrag(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    void onEndDrag(const PointerEventData& event) override;

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    // How far the content at left edge `contentMin` must move to lie within bounds.
    float boundsOffset(float contentMin) const;
    float pointerX(Vec2 window) const;  // canvas units

    float velocity_ = 0.0f;
    bool dragging_ = false;
    float dragPointerStart_ = 0.0f;
    float dragContentStart_ = 0.0f;  // content's left edge when the drag began, canvas units
    float prevContentMin_ = 0.0f;
    float prevNormalized_ = 0.0f;
};

}  // namespace dj::ui
