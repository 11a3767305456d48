#include "engine/anim/AnimLook.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"

namespace dj {

void AnimLook::setLook(const std::string& state, LookTimeline look) {
    std::stable_sort(look.keys.begin(), look.keys.end(),
                     [](const LookKey& a, const LookKey& b) { return a.time < b.time; });
    looks_[state] = std::move(look);
}

const LookTimeline* AnimLook::lookOf(const std::string& state) const {
    auto it = looks_.find(state);
    return it == looks_.end() ? nullptr : &it->second;
}

Look AnimLook::sample(const std::vector<LookKey>& keys, float t) {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().look;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const LookKey& a = keys[i];
        const LookKey& b = keys[i + 1];
        if (t >= b.time) continue;
        const float span = b.time - a.time;
        const float p = span > 0.0f ? ease(a.ease, (t - a.time) / span) : 1.0f;
        return {lerp(a.look.offset, b.look.offset, p), lerp(a.look.scale, b.look.scale, p),
                lerp(a.look.rotation, b.look.rotation, p), lerp(a.look.alpha, b.look.alpha, p)};
    }
    return keys.back().look;
}

std::string AnimLook::frameAt(const LookTimeline& look, float t) {
    if (look.frames.empty()) return {};
    const auto n = static_cast<long>(look.frames.size());
    long i = static_cast<long>(std::floor(std::max(0.0f, t) * look.frameRate));
    i = look.loopFrames ? i % n : std::min(i, n - 1);
    return look.frames[static_cast<std::size_t>(i)];
}

void AnimLook::findTargets() {
    for (SceneObject* o = &sceneObject(); o && !animator_; o = o->parent())
        animator_ = o->getComponent<Animator>();
    if (!sprite_) sprite_ = sceneObject().getComponent<SpriteRenderer>();
    if (!text_) text_ = sceneObject().getComponent<TextMesh>();
}

void AnimLook::awake() {
    findTargets();
    apply();
}

void AnimLook::apply() {
    if (!animator_ || !sprite_ || !text_) findTargets();
    if (!animator_) return;
    const LookTimeline* look = lookOf(animator_->currentState());
    const float t = animator_->stateTime();
    const Look now = look ? sample(look->keys, t) : Look{};
    if (sprite_) {
        sprite_->look = now;
        // Frames replace the sprite only while a framed state runs; the sprite
        // the game set comes back after it.
        const std::string frame = look ? frameAt(*look, t) : std::string();
        if (!frame.empty()) {
            if (!showingFrame_) baseSprite_ = sprite_->sprite;
            showingFrame_ = true;
            sprite_->sprite = frame;
        } else if (showingFrame_) {
            sprite_->sprite = baseSprite_;
            showingFrame_ = false;
        }
    }
    if (text_) text_->look = now;
}

void AnimLook::onDisable() {
    if (sprite_) {
        sprite_->look = {};
        if (showingFrame_) sprite_->sprite = baseSprite_;
    }
    showingFrame_ = false;
    if (text_) text_->look = {};
}

}  // namespace dj
