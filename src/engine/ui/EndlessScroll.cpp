/*
 * Makes a finite row of children scroll without end by moving children from one end of the row to
 * the other. Each update first calls refresh, which brings the child nearest the view's centre to
 * the middle index and shifts the content to hide the reordering. Then, once scrolling is slow
 * enough, it glides that child to the exact centre. The first layout fixes the row's origin and
 * spacing, which later layouts reuse.
 */
#include "engine/ui/EndlessScroll.h"

#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SmoothDamp.h"

namespace dj::ui {

namespace {

SceneObject* contentOf(const ScrollRect* scroll) {
    return scroll && scroll->content ? &scroll->content->sceneObject() : nullptr;
}

}  // namespace

ScrollRect* EndlessScroll::scrollRect() const {
    return sceneObject().getComponent<ScrollRect>();
}

// With 5 children this is index 2; with 4 it is also 2, leaving one child fewer on the right.
int EndlessScroll::middleIndex() const {
    const SceneObject* content = contentOf(scrollRect());
    return content ? content->childCount() / 2 : 0;
}

float EndlessScroll::contentScale() const {
    const SceneObject* content = contentOf(scrollRect());
    return content ? RectTransform::placementOf(*content).scale.x : 1.0f;
}

float EndlessScroll::childCenter(const SceneObject& child) const {
    return RectTransform::placementOf(child).canvasRect().center().x;
}

SceneObject* EndlessScroll::centerChild() const {
    const ScrollRect* scroll = scrollRect();
    const SceneObject* content = contentOf(scroll);
    if (!content || content->childCount() == 0) return nullptr;
    const float centre = scroll->viewRect().center().x;
    SceneObject* nearest = nullptr;
    float best = 0.0f;
    for (SceneObject* child : content->children()) {
        const float d = std::abs(childCenter(*child) - centre);
        // On a tie the earlier sibling wins.
        if (!nearest || d < best) {
            nearest = child;
            best = d;
        }
    }
    return nearest;
}

float EndlessScroll::centerOffset() const {
    const SceneObject* child = centerChild();
    return child ? childCenter(*child) - scrollRect()->viewRect().center().x : 0.0f;
}

void EndlessScroll::layout() {
    SceneObject* content = contentOf(scrollRect());
    if (!content || content->childCount() == 0) return;
    auto* first = content->child(0)->getComponent<RectTransform>();
    if (!first) return;
    // Measured once, because after reordering the first child is a different one. Spacing is taken
    // from the first two children only if it isn't already positive.
    if (!laidOut_) {
        firstX_ = first->anchoredPosition.x;
        if (spacing <= 0.0f && content->childCount() > 1)
            if (auto* second = content->child(1)->getComponent<RectTransform>())
                spacing = second->anchoredPosition.x - firstX_;
        laidOut_ = true;
    }
    for (int i = 0; i < content->childCount(); ++i)
        if (auto* rt = content->child(i)->getComponent<RectTransform>())
            rt->anchoredPosition.x = firstX_ + static_cast<float>(i) * spacing;
}

void EndlessScroll::refresh() {
    ScrollRect* scroll = scrollRect();
    SceneObject* content = contentOf(scroll);
    if (!content || content->childCount() < 2) return;
    if (!laidOut_) layout();
    if (spacing <= 0.0f) return;
    SceneObject* centre = centerChild();
    // With 5 children and index 3 nearest the centre, steps is 1: the first child goes to the end,
    // the rest move one place left, and the content shifts right by one spacing. Only one of the
    // two loops runs, depending on the sign.
    const int steps = centre->siblingIndex() - middleIndex();
    if (steps == 0) return;
    const int last = content->childCount() - 1;
    for (int i = 0; i < steps; ++i) content->child(0)->setSiblingIndex(last);
    for (int i = 0; i > steps; --i) content->child(last)->setSiblingIndex(0);
    layout();
    // Each child moved `steps` places left in the row; move the row back.
    scroll->shiftContent(static_cast<float>(steps) * spacing * contentScale());
}

// Accepts only a direct child of the content. It is rotated to the middle index first, so it has
// neighbours on both sides, and then the content moves to centre it.
void EndlessScroll::centerOn(SceneObject& child) {
    ScrollRect* scroll = scrollRect();
    SceneObject* content = contentOf(scroll);
    if (!content || child.parent() != content) return;
    if (!laidOut_) layout();
    const int steps = child.siblingIndex() - middleIndex();
    const int last = content->childCount() - 1;
    for (int i = 0; i < steps; ++i) content->child(0)->setSiblingIndex(last);
    for (int i = 0; i > steps; --i) content->child(last)->setSiblingIndex(0);
    layout();
    scroll->stopMovement();
    scroll->moveContent(scroll->viewRect().center().x - childCenter(child));
    snapSpeed_ = 0.0f;
}

void EndlessScroll::start() {
    layout();
    refresh();
}

void EndlessScroll::update() {
    refresh();
    ScrollRect* scroll = scrollRect();
    // Dragging or fast scrolling takes priority and clears the glide's speed, so the next snap
    // starts from rest.
    if (!snap || !scroll || scroll->dragging() || std::abs(scroll->velocity()) > snapSpeed) {
        snapSpeed_ = 0.0f;
        return;
    }
    const float offset = centerOffset();
    if (std::abs(offset) < 0.01f) return;
    scroll->stopMovement();
    // Unscaled time lets the snap finish while game time stands still.
    const float dt = world().clock().unscaledDeltaTime;
    if (dt <= 0.0f) return;
    // Glide the centre child's offset to zero.
    const float next = smoothDamp(offset, 0.0f, snapSpeed_, snapTime, dt);
    // Moves by the change in offset: going from 40 to 30 moves the content by -10.
    scroll->moveContent(next - offset);
}

}  // namespace dj::ui
