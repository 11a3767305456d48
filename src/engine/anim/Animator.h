#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace dj {

// One state of an animation controller: how long it runs, whether it loops,
// and where it goes when it ends (empty: it stays on its last moment).
struct AnimState {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::string next;
};

// A trigger moves from `from` (empty: any state) to `to`.
struct AnimTransition {
    std::string trigger;
    std::string from;
    std::string to;
};

// The timing model of an animation controller. It advances with game time in
// its frame step; what a state looks like is up to whoever listens to it.
class Animator : public Component {
  public:
    void addState(AnimState state);
    void addTransition(AnimTransition transition);
    void setDefaultState(const std::string& name);

    // Starts a state by name from its beginning; an unknown name is logged and ignored.
    void play(const std::string& state);
    // Takes the transition of this trigger from the current state, if there is one;
    // otherwise the trigger waits until one applies (and is consumed then).
    void setTrigger(const std::string& trigger);
    void resetTrigger(const std::string& trigger);
    // Back to the default state at its start, with no pending triggers.
    void rebind();
    void advance(float seconds);

    const std::string& currentState() const;
    float currentStateLength() const;  // layer 0
    float stateTime() const { return time_; }
    float normalizedTime() const;
    bool hasState(const std::string& name) const;
    const std::vector<AnimState>& states() const { return states_; }

    // Called after every change of state: (animator, state entered).
    std::function<void(Animator&, const AnimState&)> onStateEntered;
    float speed = 1.0f;

  protected:
    void awake() override;
    void update() override;

  private:
    const AnimState* find(const std::string& name) const;
    void enter(const AnimState& state);
    bool consumeTriggers();

    std::vector<AnimState> states_;
    std::vector<AnimTransition> transitions_;
    std::vector<std::string> pendingTriggers_;
    std::string defaultState_;
    int current_ = -1;
    float time_ = 0.0f;
};

}  // namespace dj
