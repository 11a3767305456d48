#pragma once

#include <string>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/render/Look.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace dj {

class SpriteRenderer;
class TextMesh;
namespace ui {
class Graphic;
class RectTransform;
}  // namespace ui

// One moment of a state's look; between two keys the look moves along the
// earlier key's easing curve.
struct LookKey {
    float time = 0.0f;  // seconds from the state's start
    Look look;
    Ease ease = Ease::Linear;
};

// What one object looks like over a state's time: keyed offset, scale,
// rotation, alpha and tint (held after the last key), and optionally a run of
// sprite frames.
struct LookTimeline {
    std::vector<LookKey> keys{};
    std::vector<std::string> frames{};  // sprite names, shown one after another
    float frameRate = 12.0f;            // frames per second
    bool loopFrames = true;             // false: stay on the last frame

    // The time of the last key; 0 without keys.
    float end() const { return keys.empty() ? 0.0f : keys.back().time; }
};

// A state's look for one object of the Animator's tree, found by `target`: the
// names of the children on the way down from the Animator's object, joined by
// '/' ("Body", "Panel/Title"); empty for the Animator's own object.
struct LookTrack {
    std::string target{};
    LookTimeline timeline{};
};

// The keyed look at time t (keys in time order).
Look sampleLook(const std::vector<LookKey>& keys, float t);
// The frame shown at time t, or empty if the timeline has no frames.
const std::string& frameAt(const LookTimeline& timeline, float t);

// Shows looks on one scene object, on whatever it draws with:
// - a SpriteRenderer or a TextMesh takes the look as its `look` (on top of its
//   object's transform), and a sprite's frames stand in for its sprite;
// - a UI element takes the offset on its RectTransform's anchored position (in
//   its parent's units) and the scale on its object's local scale, and every
//   ui::Graphic on it (Image, Text) takes the tint and alpha on its colour.
//   These are the element's own values, which the look changes relative to
//   the values it found; a value the game sets while a look runs becomes the
//   new one to change. The rotation does not reach UI elements.
// Showing no look brings back the plain drawing and the element's own values.
class LookTarget {
  public:
    // Finds what `object` draws with; null: nothing to show on.
    void bind(SceneObject* object);
    bool bound() const { return static_cast<bool>(object_); }

    // The look of `timeline` at time t; null: the plain drawing.
    void show(const LookTimeline* timeline, float t);

  private:
    struct UiValues {
        Vec2 position;
        Vec2 scale{1.0f, 1.0f};
        std::vector<Color> colors;  // one per graphic
    };
    void showOnUi(const Look& look);
    void releaseUi();
    UiValues readUi() const;
    void writeUi(const UiValues& values);

    Ref<SceneObject> object_;
    Ref<SpriteRenderer> sprite_;
    Ref<TextMesh> text_;
    Ref<ui::RectTransform> rect_;
    std::vector<Ref<ui::Graphic>> graphics_;
    std::string baseSprite_;  // the game's sprite, while frames stand in for it
    bool showingFrame_ = false;
    bool holdingUi_ = false;  // the UI values are the look's, made from base_
    UiValues base_;
    UiValues written_;
};

}  // namespace dj
