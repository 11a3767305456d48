/*
 * Ties a component to its handles and to the World of its object. Changes of the enabled flag are
 * passed on to the World, while routines and delayed calls go to the World's scheduler with this
 * component as their owner. Named calls are looked up in a list that bindNamedCall fills.
 */
#include "engine/scene/Component.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace dj {

Component::Component() : anchor_(std::make_shared<detail::Anchor>()) {
    anchor_->target = this;
}

Component::~Component() {
    // Handles share the anchor and can outlive the component; clearing the target makes them read
    // as empty.
    anchor_->target = nullptr;
}

// Needs an attached component, so it cannot be used in a constructor: object_ is set only
// afterwards, by SceneObject::attach.
World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before attachment there is no World to tell, so only the flag is stored.
    if (object_) world().enabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
    // Like a step, a routine cannot run on an object that is not active.
    if (!object_ || !object_->activeInHierarchy() || destroyed_) return {};
    return world().scheduler().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    world().scheduler().stop(handle);
}

void Component::stopAllRoutines() {
    world().scheduler().stopAll(*this);
}

void Component::invoke(const std::string& method, float delay) {
    world().scheduler().invoke(*this, method, delay, -1.0);
}

void Component::invokeRepeating(const std::string& method, float delay, float rate) {
    world().scheduler().invoke(*this, method, delay, rate);
}

void Component::cancelInvoke(const std::string& method) {
    world().scheduler().cancelInvoke(*this, method);
}

bool Component::isInvoking(const std::string& method) const {
    return world().scheduler().isInvoking(*this, method);
}

void Component::bindNamedCall(std::string name, std::function<void()> method) {
    namedCalls_.emplace_back(std::move(name), std::move(method));
}

bool Component::callByName(const std::string& method) {
    auto it = std::find_if(namedCalls_.begin(), namedCalls_.end(),
                           [&](const auto& e) { return e.first == method; });
    // The result says only whether the name is bound; with duplicate names the first one bound is
    // called.
    if (it == namedCalls_.end()) return false;
    world().guarded(*this, method.c_str(), it->second);
    return true;
}

}  // namespace dj
