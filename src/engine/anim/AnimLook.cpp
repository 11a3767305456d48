/*
 * Works out how an object looks at a moment of a timeline and puts that on whatever the object
 * draws with. Sprites and world text have a separate look field that is simply replaced. UI
 * elements have none, so their own position, scale and colours are overwritten. For these the code
 * keeps two records, the element's own values and those last written, and compares the current
 * values with the second to tell a change by the game from its own.
 */
#include "engine/anim/AnimLook.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace dj {

namespace {

Color lerp(Color a, Color b, float t) {
    // The float version needs its dj:: here: inside the unnamed namespace this overload hides it,
    // and plain floats bring no namespace of their own to the lookup.
    return {dj::lerp(a.r, b.r, t), dj::lerp(a.g, b.g, t), dj::lerp(a.b, b.b, t), dj::lerp(a.a, b.a, t)};
}

// Each part of `now` that differs from what was `written` is the game's: it
// goes into `own`, the value the look is made from.
void keepChanges(float& own, float now, float written) {
    // The exact comparison is meant: an untouched value reads back just as it was written. With
    // own 10 and written 14, reading 14 keeps 10, while reading 20 makes 20 the new own value.
    if (now != written) own = now;
}
void keepChanges(Vec2& own, Vec2 now, Vec2 written) {
    keepChanges(own.x, now.x, written.x);
    keepChanges(own.y, now.y, written.y);
}
void keepChanges(Color& own, Color now, Color written) {
    keepChanges(own.r, now.r, written.r);
    keepChanges(own.g, now.g, written.g);
    keepChanges(own.b, now.b, written.b);
    keepChanges(own.a, now.a, written.a);
}

}  // namespace

Look sampleLook(const std::vector<LookKey>& keys, float t) {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().look;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const LookKey& a = keys[i];
        const LookKey& b = keys[i + 1];
        // Finds the first pair whose later key is still ahead. With keys at 0 and 0.4 s, a time of
        // 0.1 s gives a fraction of 0.25, which the earlier key's curve then shapes. Two keys at
        // the same time make a jump: past that time the later one counts.
        if (t >= b.time) continue;
        const float span = b.time - a.time;
        const float p = span > 0.0f ? ease(a.ease, (t - a.time) / span) : 1.0f;
        return {lerp(a.look.offset, b.look.offset, p), lerp(a.look.scale, b.look.scale, p),
                lerp(a.look.rotation, b.look.rotation, p), lerp(a.look.alpha, b.look.alpha, p),
                lerp(a.look.tint, b.look.tint, p)};
    }
    return keys.back().look;
}

const std::string& frameAt(const LookTimeline& timeline, float t) {
    static const std::string none;
    if (timeline.frames.empty()) return none;
    const auto n = static_cast<long>(timeline.frames.size());
    // Times below zero count as zero. At 12 frames a second 0.5 s gives index 6; of four frames, a
    // looping run shows index 2 and the other stays on 3.
    long i = static_cast<long>(std::floor(std::max(0.0f, t) * timeline.frameRate));
    i = timeline.loopFrames ? i % n : std::min(i, n - 1);
    return timeline.frames[static_cast<std::size_t>(i)];
}

void LookTarget::bind(SceneObject* object) {
    show(nullptr, 0.0f);  // what a previous object showed goes back to plain
    object_ = object;
    sprite_ = object ? object->getComponent<SpriteRenderer>() : nullptr;
    text_ = object ? object->getComponent<TextMesh>() : nullptr;
    rect_ = object ? object->getComponent<ui::RectTransform>() : nullptr;
    graphics_.clear();
    if (object)
        for (ui::Graphic* graphic : object->getComponents<ui::Graphic>()) graphics_.emplace_back(graphic);
    // If the old sprite was destroyed, show could not clear its flag. Left set, it would put the
    // old object's sprite name on the new object.
    showingFrame_ = false;
    holdingUi_ = false;
}

void LookTarget::show(const LookTimeline* timeline, float t) {
    const Look now = timeline ? sampleLook(timeline->keys, t) : Look{};
    if (sprite_) {
        sprite_->look = now;
        // Frames replace the sprite only while a framed state runs; the sprite
        // the game set comes back after it.
        static const std::string none;
        const std::string& frame = timeline ? frameAt(*timeline, t) : none;
        if (!frame.empty()) {
            // Saved only on the first frame shown; after that the field holds a frame name, not
            // the game's sprite.
            if (!showingFrame_) baseSprite_ = sprite_->sprite;
            showingFrame_ = true;
            if (sprite_->sprite != frame) sprite_->sprite = frame;
        } else if (showingFrame_) {
            sprite_->sprite = baseSprite_;
            showingFrame_ = false;
        }
    }
    if (text_) text_->look = now;
    if (!rect_ && graphics_.empty()) return;
    if (timeline)
        showOnUi(now);
    else
        releaseUi();
}

LookTarget::UiValues LookTarget::readUi() const {
    UiValues values;
    if (rect_) {
        values.position = rect_->anchoredPosition;
        values.scale = rect_->sceneObject().localScale();
    }
    // A destroyed graphic still fills a slot, because the colours are matched to graphics_ by
    // index.
    for (const auto& graphic : graphics_) values.colors.push_back(graphic ? graphic->color : Color{});
    return values;
}

void LookTarget::writeUi(const UiValues& values) {
    if (rect_) {
        rect_->anchoredPosition = values.position;
        if (rect_->sceneObject().localScale() != values.scale)
            rect_->sceneObject().setLocalScale(values.scale);
    }
    for (std::size_t i = 0; i < graphics_.size(); ++i)
        if (graphics_[i]) graphics_[i]->color = values.colors[i];
    // The next comparison depends on this record, so every write of UI values has to pass through
    // here.
    written_ = values;
}

void LookTarget::showOnUi(const Look& look) {
    const UiValues current = readUi();
    if (!holdingUi_) {
        base_ = current;
        holdingUi_ = true;
    } else {
        // What the game set since the last frame is the element's own value now.
        keepChanges(base_.position, current.position, written_.position);
        keepChanges(base_.scale, current.scale, written_.scale);
        for (std::size_t i = 0; i < current.colors.size(); ++i)
            keepChanges(base_.colors[i], current.colors[i], written_.colors[i]);
    }
    // Made from the own values and not from the current ones, so that looks do not pile up frame
    // after frame. An own x of 100 with an offset of 10 shows 110; if the game then sets 200, the
    // next frame shows 210.
    UiValues shown{base_.position + look.offset, scaled(base_.scale, look.scale), {}};
    for (const Color& own : base_.colors)
        shown.colors.push_back({own.r * look.tint.r, own.g * look.tint.g, own.b * look.tint.b,
                                own.a * look.tint.a * look.alpha});
    writeUi(shown);
}

void LookTarget::releaseUi() {
    if (!holdingUi_) return;
    holdingUi_ = false;
    // Values the game changed while the look ran stay as the game set them.
    const UiValues current = readUi();
    // Taking the same example, an x still at 110 goes back to 100, but one the game has moved to
    // 300 stays there.
    UiValues back = base_;
    keepChanges(back.position, current.position, written_.position);
    keepChanges(back.scale, current.scale, written_.scale);
    for (std::size_t i = 0; i < current.colors.size(); ++i)
        keepChanges(back.colors[i], current.colors[i], written_.colors[i]);
    writeUi(back);
}

}  // namespace dj
