#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimLook.h"
#include "engine/scene/Component.h"

namespace dj {

// One state of an animation controller: how long it runs, whether it loops,
// where it goes when it ends (empty: it stays on its last moment), and what
// the objects of the Animator's tree look like while it runs. A state with
// keys in its looks lasts until its last key; `length` is for a state without
// keys, and the Animator sets it from the keys of one that has them.
struct AnimState {
    std::string name{};
    float length = 0.0f;  // seconds
    bool loop = false;
    std::string next{};
    std::vector<LookTrack> looks{};

    // The look of the object at `target` (see LookTrack), or null.
    const LookTimeline* lookOf(const std::string& target) const;
};

// A trigger moves from `from` (empty: any state) to `to`.
struct AnimTransition {
    std::string trigger;
    std::string from;
    std::string to;
};

// An animation controller. It advances with game time in its frame step (or
// with real time, so it runs on while the game is frozen) and shows the
// current state's looks on the objects they name, right after it advances and
// whenever it enters a state. An object that some state gives a look shows
// its plain drawing in the states that give it none. A disabled Animator holds
// the look it showed last; one never enabled shows none.
class Animator : public Component {
  public:
    // Adds a state; its looks' keys are put in time order and its length is
    // taken from them.
    void addState(AnimState state);
    void addTransition(AnimTransition transition);
    void setDefaultState(const std::string& name);

    // Starts a state by name from its beginning; an unknown name is logged and ignored.
    void play(const std::string& state);
    // Takes the transition of this trigger from the current state, if there is one;
    // otherwise the trigger waits until one applies (and is consumed then).
    void setTrigger(const std::string& trigger);
    void resetTrigger(const std::string& trigger);
    // Back to the default state at its start, with no pending triggers; the
    // looks' objects are found again.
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
    bool unscaledTime = false;  // advance with real time rather than game time

    // Shows the current state's looks now, rather than at the next frame step.
    void applyLooks();

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

  private:
    const AnimState* find(const std::string& name) const;
    void enter(const AnimState& state);
    bool consumeTriggers();
    void bindTargets();

    struct Target {
        std::string path;
        LookTarget look;
        unsigned lookedFor = 0;  // the hierarchy version when it was last looked for
    };
    // The timeline state `state` gives target `target`, or null.
    const LookTimeline* timelineOf(std::size_t state, std::size_t target) const;

    std::vector<AnimState> states_;
    std::vector<std::vector<int>> trackOf_;  // per state, per target: its look's index, or -1
    std::vector<AnimTransition> transitions_;
    std::vector<std::string> pendingTriggers_;
    std::vector<Target> targets_;  // every object some state gives a look
    std::string defaultState_;
    int current_ = -1;
    float time_ = 0.0f;
    bool showing_ = false;  // enabled on an active object: the looks follow the state
};

}  // namespace dj
