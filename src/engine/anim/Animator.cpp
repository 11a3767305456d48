#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace dj {

void Animator::addState(AnimState state) {
    if (defaultState_.empty()) defaultState_ = state.name;
    // Entering by index: the vector may just have moved.
    const int entered = current_;
    states_.push_back(std::move(state));
    if (entered < 0) {
        if (const AnimState* s = find(defaultState_)) enter(*s);
    }
}

void Animator::addTransition(AnimTransition transition) {
    transitions_.push_back(std::move(transition));
}

void Animator::setDefaultState(const std::string& name) {
    defaultState_ = name;
    if (current_ < 0)
        if (const AnimState* s = find(defaultState_)) enter(*s);
}

const AnimState* Animator::find(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::hasState(const std::string& name) const {
    return find(name) != nullptr;
}

void Animator::enter(const AnimState& state) {
    current_ = static_cast<int>(&state - states_.data());
    time_ = 0.0f;
    if (onStateEntered) onStateEntered(*this, state);
}

void Animator::awake() {
    if (current_ < 0)
        if (const AnimState* s = find(defaultState_)) enter(*s);
}

void Animator::play(const std::string& state) {
    const AnimState* s = find(state);
    if (!s) {
        if (isActiveAndEnabled())
            world().log().error("Animator on " + sceneObject().name() + " has no state " + state);
        return;
    }
    enter(*s);
}

void Animator::setTrigger(const std::string& trigger) {
    pendingTriggers_.push_back(trigger);
    consumeTriggers();
}

void Animator::resetTrigger(const std::string& trigger) {
    std::erase(pendingTriggers_, trigger);
}

bool Animator::consumeTriggers() {
    const std::string& now = currentState();
    for (auto it = pendingTriggers_.begin(); it != pendingTriggers_.end(); ++it) {
        for (const auto& t : transitions_) {
            if (t.trigger != *it || (!t.from.empty() && t.from != now)) continue;
            const AnimState* target = find(t.to);
            if (!target) continue;
            pendingTriggers_.erase(it);
            enter(*target);
            return true;
        }
    }
    return false;
}

void Animator::rebind() {
    pendingTriggers_.clear();
    current_ = -1;
    if (const AnimState* s = find(defaultState_)) enter(*s);
}

void Animator::advance(float seconds) {
    if (current_ < 0) return;
    time_ += seconds * speed;
    // Follow finished states along their `next` links; a looping state wraps.
    for (int guard = 0; guard < 16 && current_ >= 0; ++guard) {
        const AnimState& s = states_[static_cast<std::size_t>(current_)];
        if (s.length <= 0.0f || time_ < s.length) break;
        if (s.loop) {
            time_ = std::fmod(time_, s.length);
            break;
        }
        const AnimState* next = s.next.empty() ? nullptr : find(s.next);
        if (!next) {
            time_ = s.length;
            break;
        }
        const float over = time_ - s.length;
        enter(*next);
        time_ = over;
    }
}

void Animator::update() {
    consumeTriggers();
    advance(world().clock().deltaTime);
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : none;
}

float Animator::currentStateLength() const {
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].length : 0.0f;
}

float Animator::normalizedTime() const {
    const float length = currentStateLength();
    return length > 0.0f ? time_ / length : 1.0f;
}

}  // namespace dj
