#pragma once

#include "engine/core/Math.h"

namespace dj::ui {

// One event of the primary pointer, as the EventSystem delivers it. Positions
// are window pixels, y down.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;  // where the current press began
    Vec2 delta;          // since the previous event of this press
    bool dragging = false;
};

// Interfaces a component implements to receive pointer events. The EventSystem
// delivers each event to the first object, from the front-most hit element up
// through its parents, that has an enabled component implementing it, and to
// every such component on that object.

// The press landed on this element.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& event) = 0;
};

// The press that this element received ended, wherever the pointer is now (or
// a drag of something else took the press over).
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& event) = 0;
};

// Pressed and released over this same element, with no drag between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& event) = 0;
};

// A press landed where this element may be dragged: stop any motion.
class InitializePotentialDragHandler {
  public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(const PointerEventData& event) = 0;
};

class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& event) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& event) = 0;
};

class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& event) = 0;
};

}  // namespace dj::ui
