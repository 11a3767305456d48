/*
 * Polls the pointer on each update and turns what it finds into handler calls: press picks the
 * receivers, moveTo starts and feeds a drag, and release sends the closing events and clears the
 * state. The targets are looked up once, at press time, and kept in Refs, so an object destroyed
 * in the middle of a press simply stops receiving. Handlers run arbitrary code between the steps,
 * so state is set before a send and targets are read again after it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/scene/World.h"

namespace dj::ui {

namespace {

bool receives(const Component& c) {
    return !c.isDestroyed() && c.isActiveAndEnabled();
}

template <class Handler>
bool hasHandler(const SceneObject& object) {
    // The handler interfaces do not derive from Component, so only a dynamic cast can find them.
    for (const auto& c : object.components())
        if (dynamic_cast<Handler*>(c.get()) && receives(*c)) return true;
    return false;
}

// The first object from `from` up through its parents that handles the event.
template <class Handler>
SceneObject* handlerObject(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent())
        if (hasHandler<Handler>(*o)) return o;
    return nullptr;
}

template <class Handler, class Call>
void send(World& world, SceneObject* object, const char* step, Call call) {
    if (!object || object->isBeingDestroyed() || !object->activeInHierarchy()) return;
    // A handler may add or remove components; walk a snapshot.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object->components())
        if (dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
    for (auto& ref : receivers) {
        Component* c = ref.get();
        // An earlier handler in this loop may have destroyed or disabled this component, so the
        // check comes right before the call and not when the snapshot is taken.
        if (!c || !receives(*c)) continue;
        world.guarded(*c, step, [&] { call(*dynamic_cast<Handler*>(c)); });
    }
}

}  // namespace

EventSystem* EventSystem::current(const World& world) {
    return world.findComponent<EventSystem>();
}

std::vector<UiHit> EventSystem::raycastAll(Vec2 position) const {
    return ui::raycastAll(world(), position);
}

// The delta is measured from lastPosition_, so an event must be built before that moves on. During
// release it is zero if moveTo has just run for the same position.
PointerEventData EventSystem::eventAt(Vec2 position) const {
    return {position, pressPosition_, position - lastPosition_, dragging_};
}

void EventSystem::update() {
    Input& input = world().input();
    const Vec2 position = input.pointerPosition();
    if (pressing_) {
        moveTo(position);
        // A new press while one is still held ends the old one first, so its receivers get their
        // closing events before press overwrites the targets.
        if (input.pointerUp() || input.pointerDown()) release(position);
    }
    if (input.pointerDown()) {
        press(position);
        // Pressed and released within one frame: a tap.
        if (!input.pointerHeld()) release(position);
    }
}

void EventSystem::press(Vec2 position) {
    const auto hits = raycastAll(position);
    SceneObject* hit = hits.empty() ? nullptr : hits.front().object;
    SceneObject* target = handlerObject<PointerDownHandler>(hit);
    // A click handler is looked for only if nothing up the chain handles the press itself; an
    // object with just a click handler can thus still be pressed.
    if (!target) target = handlerObject<PointerClickHandler>(hit);
    pressing_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = lastPosition_ = position;
    pressTarget_ = target;
    // Often a parent of the press target, such as the scroll view around a button. Finding only
    // this one does not mark the press as taken.
    dragTarget_ = handlerObject<DragHandler>(hit);
    if (target) world().input().takePointerDown();
    const PointerEventData event = eventAt(position);
    send<InitializePotentialDragHandler>(world(), dragTarget_.get(), "onInitializePotentialDrag",
                                         [&](auto& h) { h.onInitializePotentialDrag(event); });
    send<PointerDownHandler>(world(), pressTarget_.get(), "onPointerDown",
                             [&](auto& h) { h.onPointerDown(event); });
}

void EventSystem::moveTo(Vec2 position) {
    // The distance counts from the press, not from the last frame, so slow movement adds up. With
    // a threshold of 10, going from (100, 100) to (106, 108) is exactly 10 and starts the drag.
    if (!dragging_ && dragTarget_ && (position - pressPosition_).length() >= dragThreshold) {
        dragging_ = true;
        const PointerEventData event = eventAt(position);
        send<BeginDragHandler>(world(), dragTarget_.get(), "onBeginDrag",
                               [&](auto& h) { h.onBeginDrag(event); });
        if (pressTarget_.get() != dragTarget_.get()) {
            send<PointerUpHandler>(world(), pressTarget_.get(), "onPointerUp",
                                   [&](auto& h) { h.onPointerUp(event); });
            // With the Ref empty, release has nobody to send a second pointer up to.
            pressTarget_.reset();
            eligibleForClick_ = false;
        }
    }
    // lastPosition_ is still the old one here, so the frame that begins a drag normally sends its
    // first onDrag too.
    if (dragging_ && !(position == lastPosition_)) {
        const PointerEventData event = eventAt(position);
        send<DragHandler>(world(), dragTarget_.get(), "onDrag", [&](auto& h) { h.onDrag(event); });
    }
    lastPosition_ = position;
}

void EventSystem::release(Vec2 position) {
    pressing_ = false;  // a handler that disables this system must not end the press twice
    const PointerEventData event = eventAt(position);
    send<PointerUpHandler>(world(), pressTarget_.get(), "onPointerUp",
                           [&](auto& h) { h.onPointerUp(event); });
    SceneObject* pressed = pressTarget_.get();  // gone if the handler destroyed it
    bool click = false;
    if (pressed && eligibleForClick_) {
        const auto hits = raycastAll(position);
        // The element under the pointer may be a different child than at the press; what counts is
        // that the search upwards ends at the same object.
        click = handlerObject<PointerClickHandler>(hits.empty() ? nullptr : hits.front().object) == pressed;
    }
    if (click)
        send<PointerClickHandler>(world(), pressed, "onPointerClick",
                                  [&](auto& h) { h.onPointerClick(event); });
    if (dragging_)
        send<EndDragHandler>(world(), dragTarget_.get(), "onEndDrag", [&](auto& h) { h.onEndDrag(event); });
    // Comes last because onEndDrag still needs dragTarget_.
    reset();
}

void EventSystem::reset() {
    pressing_ = dragging_ = eligibleForClick_ = false;
    pressTarget_.reset();
    dragTarget_.reset();
}

void EventSystem::onDisable() {
    // A press cut short still ends where it began, without a click.
    if (pressing_) {
        eligibleForClick_ = false;
        release(lastPosition_);
    }
}

}  // namespace dj::ui
