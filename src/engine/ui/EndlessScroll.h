#pragma once

#include "engine/scene/Component.h"

namespace dj::ui {

class ScrollRect;

// Makes the ScrollRect on its object scroll without end, for carousels. The
// content's children stand in a row at equal spacing, in sibling order from
// left to right; whenever the child nearest the viewport's centre is not the
// middle one (index childCount / 2), children are moved from one end of the row
// to the other until it is, and the content is shifted so that nothing visibly
// jumps. The sibling order thus stays the on-screen order, and scrolling can go
// on in either direction for ever. The children's anchors should all be equal.
class EndlessScroll : public Component {
  public:
    // Between the centres of neighbouring children, in the content's units;
    // 0: taken from the first two children when it starts.
    float spacing = 0.0f;
    // Once slower than snapSpeed (canvas units per second) and not dragged,
    // glide to put the nearest child exactly at the centre.
    bool snap = false;
    float snapSpeed = 200.0f;
    float snapTime = 0.1f;

    ScrollRect* scrollRect() const;
    int middleIndex() const;
    // The child nearest the viewport's centre: the middle child after refresh.
    SceneObject* centerChild() const;
    // Canvas units from the viewport's centre to the centre child's (+ right).
    float centerOffset() const;

    // Places the children in their row (the first one stays where it is).
    void layout();
    // Rearranges now, rather than at the next frame step.
    void refresh();
    // Makes `child` the middle one and moves the content to put it at the centre.
    void centerOn(SceneObject& child);

  protected:
    void start() override;
    void update() override;

  private:
    float childCenter(const SceneObject& child) const;  // canvas x
    float contentScale() const;

    bool laidOut_ = false;
    float firstX_ = 0.0f;
    float snapSpeed_ = 0.0f;
};

}  // namespace dj::ui
