#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/render/Look.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dj {

class Animator;
class SpriteRenderer;
class TextMesh;

// One moment of a state's look; between two keys the look moves along the
// earlier key's easing curve.
struct LookKey {
    float time = 0.0f;  // seconds from the state's start
    Look look;
    Ease ease = Ease::Linear;
};

// What a state looks like over its time: keyed offset, scale, rotation and
// alpha (held after the last key), and optionally a run of sprite frames.
struct LookTimeline {
    std::vector<LookKey> keys;
    std::vector<std::string> frames;  // sprite names, shown one after another
    float frameRate = 12.0f;          // frames per second
    bool loopFrames = true;           // false: stay on the last frame
};

// Gives an Animator's states a look. Every frame it reads the state and its time
// from the Animator on its object (or the nearest parent with one) and applies
// that state's look to the SpriteRenderer and TextMesh of its own object. A
// state without a look shows the plain drawing.
class AnimLook : public Component {
  public:
    void setLook(const std::string& state, LookTimeline look);
    const LookTimeline* lookOf(const std::string& state) const;

    // The keyed look at time t.
    static Look sample(const std::vector<LookKey>& keys, float t);
    // The frame shown at time t, or empty if the look has no frames.
    static std::string frameAt(const LookTimeline& look, float t);

    // Applies the current state's look now, rather than at the next frame step.
    void apply();

  protected:
    void awake() override;
    void update() override { apply(); }
    void onDisable() override;

  private:
    void findTargets();

    std::map<std::string, LookTimeline> looks_;
    Ref<Animator> animator_;
    Ref<SpriteRenderer> sprite_;
    Ref<TextMesh> text_;
    std::string baseSprite_;  // the game's sprite, while frames stand in for it
    bool showingFrame_ = false;
};

}  // namespace dj
