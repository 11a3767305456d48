/*
 * Plays named states, each with timed looks for the object itself or for children found by path.
 * Triggers, direct calls and the end of a state all lead into one entering step, which resets the
 * time, shows the first look and then tells the listener. Each update handles triggers, moves the
 * time on and shows the result. States, targets and a table linking them are kept as parallel
 * indexed lists, so adding a state rebuilds the table.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/scene/World.h"

namespace dj {

namespace {

// The object at `path` below `root`: child names joined by '/'.
SceneObject* objectAt(SceneObject& root, std::string_view path) {
    SceneObject* object = &root;
    while (object && !path.empty()) {
        // Without a slash, find returns npos, which is cut to the path's length, so the last name
        // is taken whole and the path becomes empty. "Panel/Title" looks up Panel, then Title; an
        // empty path gives the root, and a missing child gives null.
        const std::size_t slash = std::min(path.find('/'), path.size());
        object = object->findChild(path.substr(0, slash));
        path.remove_prefix(std::min(slash + 1, path.size()));
    }
    return object;
}

}  // namespace

const LookTimeline* AnimState::lookOf(const std::string& target) const {
    for (const LookTrack& track : looks)
        if (track.target == target) return &track.timeline;
    return nullptr;
}

void Animator::addState(AnimState state) {
    bool keyed = false;
    float end = 0.0f;
    for (LookTrack& track : state.looks) {
        auto& keys = track.timeline.keys;
        // The sampling relies on time order. The sort is stable, so keys at the same time keep the
        // order given, which decides the direction of a jump.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const LookKey& a, const LookKey& b) { return a.time < b.time; });
        keyed = keyed || !keys.empty();
        end = std::max(end, track.timeline.end());
        const bool known = std::any_of(targets_.begin(), targets_.end(),
                                       [&](const Target& t) { return t.path == track.target; });
        // The list gathers each path once over all states, so a target that the current state does
        // not mention is still reset to its plain look.
        if (!known) targets_.push_back({track.target, {}});
    }
    if (keyed) {
        if (state.length > 0.0f && state.length != end)
            world().log().error("Animator on " + sceneObject().name() + ": state " + state.name +
                                " has keys to " + std::to_string(end) + " s and a length of " +
                                std::to_string(state.length) + " s; its keys decide");
        state.length = end;
    }
    if (defaultState_.empty()) defaultState_ = state.name;
    // Entering by index: the vector may just have moved.
    const int entered = current_;
    states_.push_back(std::move(state));
    // Which look of each state shows on which target, found once here rather
    // than in every frame.
    trackOf_.assign(states_.size(), {});
    for (std::size_t s = 0; s < states_.size(); ++s) {
        trackOf_[s].assign(targets_.size(), -1);
        const auto& tracks = states_[s].looks;
        for (std::size_t t = 0; t < targets_.size(); ++t)
            for (std::size_t k = 0; k < tracks.size(); ++k)
                if (tracks[k].target == targets_[t].path) {
                    trackOf_[s][t] = static_cast<int>(k);
                    break;
                }
    }
    if (showing_) bindTargets();
    // Nothing has been entered yet: start the default state as soon as it exists. The default may
    // have been named before it was added.
    if (entered < 0) {
        if (const AnimState* s = find(defaultState_)) enter(*s);
    }
}

void Animator::addTransition(AnimTransition transition) {
    transitions_.push_back(std::move(transition));
}

void Animator::setDefaultState(const std::string& name) {
    defaultState_ = name;
    // While a state is playing, a new default only takes effect at the next rebind.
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
    // The index comes from the address, so the argument must be an element of states_ and never a
    // copy.
    current_ = static_cast<int>(&state - states_.data());
    time_ = 0.0f;
    applyLooks();
    // Called last, so a listener already finds the new state, its time and its look in place, and
    // may itself play another state.
    if (onStateEntered) onStateEntered(*this, state);
}

const LookTimeline* Animator::timelineOf(std::size_t state, std::size_t target) const {
    const int track = trackOf_[state][target];
    return track >= 0 ? &states_[state].looks[static_cast<std::size_t>(track)].timeline : nullptr;
}

void Animator::bindTargets() {
    const unsigned version = world().hierarchyVersion();
    for (Target& target : targets_) {
        target.look.bind(objectAt(sceneObject(), target.path));
        target.lookedFor = version;
    }
}

void Animator::applyLooks() {
    // While disabled, states can still be entered but nothing is drawn from them; onEnable shows
    // whichever is current by then.
    if (!showing_) return;
    const unsigned version = world().hierarchyVersion();
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Target& target = targets_[i];
        // A target missing, or destroyed since, is looked for again once
        // objects have been made, renamed, moved or destroyed.
        if (!target.look.bound() && target.lookedFor != version) {
            target.look.bind(objectAt(sceneObject(), target.path));
            target.lookedFor = version;
        }
        target.look.show(current_ >= 0 ? timelineOf(static_cast<std::size_t>(current_), i) : nullptr, time_);
    }
}

void Animator::awake() {
    if (current_ < 0)
        if (const AnimState* s = find(defaultState_)) enter(*s);
}

void Animator::onEnable() {
    // Must be set before applyLooks, which does nothing without it. Binding anew finds children
    // that changed in the meantime.
    showing_ = true;
    bindTargets();
    applyLooks();
}

void Animator::onDisable() {
    // The last look stays on the objects until the next bind, which clears it first.
    showing_ = false;
}

void Animator::play(const std::string& state) {
    const AnimState* s = find(state);
    if (!s) {
        if (isActiveAndEnabled())
            world().log().error("Animator on " + sceneObject().name() + " has no state " + state);
        return;
    }
    // Playing the current state again restarts it from 0.
    enter(*s);
}

void Animator::setTrigger(const std::string& trigger) {
    // A trigger that no transition accepts now stays queued and is tried again in every update
    // until one does, or until it is reset or a rebind clears the queue.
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
            // Older triggers go first, and for each the transitions in the order they were added.
            // An empty `from` fits any state.
            if (t.trigger != *it || (!t.from.empty() && t.from != now)) continue;
            const AnimState* target = find(t.to);
            if (!target) continue;
            // Erased before entering, because the listener called by enter may set triggers and so
            // invalidate the iterator. Returning straight after is needed for the same reason, and
            // limits a call to one transition.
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
    if (showing_) bindTargets();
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
            // With a length of 1.2 s, a time of 1.3 s wraps to 0.1 s.
            time_ = std::fmod(time_, s.length);
            break;
        }
        const AnimState* next = s.next.empty() ? nullptr : find(s.next);
        if (!next) {
            // Without a following state the time stops at the end, so the last look is held and
            // normalizedTime stays at 1.
            time_ = s.length;
            break;
        }
        // Taken before enter, which sets the time to 0. A 0.5 s state reaching 0.56 s starts its
        // successor at 0.06 s, so chains do not drift with the frame rate.
        const float over = time_ - s.length;
        enter(*next);
        time_ = over;
    }
    applyLooks();
}

void Animator::update() {
    // Triggers come first, so a state entered by one already moves on in this frame.
    consumeTriggers();
    const Clock& clock = world().clock();
    advance(unscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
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
    // A state without a length counts as finished, as does having no state; this also avoids
    // dividing by zero.
    return length > 0.0f ? time_ / length : 1.0f;
}

}  // namespace dj
