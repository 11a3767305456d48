/*
 * Animates the picture on child 0: a hop when shown, a cheer when its grey is lifted, and
 * breathing with blinks in between. onEnable() resets the clock, update() advances it and watches
 * the material, and pose() works out scale, drawing and burst from the times alone.
 */
#include "game/selection/FocusPose.h"

#include <cmath>

#include "engine/anim/Ease.h"
#include "engine/scene/World.h"

namespace dj {

namespace {

constexpr float kTau = 6.28318530718f;

// A squash and stretch that starts at `from` and settles at 1 by the end of `length`.
Vec2 springBack(float t, float length, Vec2 from) {
    // OutBack runs past 1 before it settles, so the figure overshoots its normal size once. The
    // clamp holds it at 1 after `length`.
    const float p = ease(Ease::OutBack, std::min(1.0f, t / length));
    return {lerp(from.x, 1.0f, p), lerp(from.y, 1.0f, p)};
}

}  // namespace

ui::Image* FocusPose::picture() const {
    SceneObject* child = sceneObject().child(0);
    return child ? child->getComponent<ui::Image>() : nullptr;
}

void FocusPose::onEnable() {
    time_ = 0.0f;
    // Negative means no cheer since the object was shown.
    cheerAt_ = -1.0f;
    const ui::Image* image = picture();
    // Starting from the present material keeps a picture already in colour from cheering on show.
    wasGrey_ = image && image->material == ui::ImageMaterial::Grayscale;
    if (burst) burst->setActive(false);
    pose();
}

void FocusPose::onDisable() {
    if (burst) burst->setActive(false);
}

void FocusPose::update() {
    // Unscaled time, so the figure keeps moving while the game's time is slowed or stopped.
    time_ += static_cast<float>(world().clock().unscaledDeltaTime);
    const ui::Image* image = picture();
    const bool grey = image && image->material == ui::ImageMaterial::Grayscale;
    if (wasGrey_ && !grey) {
        cheerAt_ = time_;
        if (burst) burst->setActive(true);
    }
    wasGrey_ = grey;
    pose();
}

void FocusPose::pose() {
    ui::Image* image = picture();
    if (!image) return;
    SceneObject& figure = image->sceneObject();
    const float sinceCheer = cheerAt_ >= 0.0f ? time_ - cheerAt_ : -1.0f;
    const bool cheering = sinceCheer >= 0.0f && sinceCheer < kCheer;
    const bool hopping = time_ < kHop;

    Vec2 scale{1.0f, 1.0f};
    std::string drawing = idle;
    // The cheer comes first, so an unlock during the hop takes over from it.
    if (cheering) {
        scale = springBack(sinceCheer, kCheer, {0.8f, 1.3f});
        if (!jump.empty()) drawing = jump;
    } else if (hopping) {
        scale = springBack(time_, kHop, {0.86f, 1.16f});
        if (!jump.empty()) drawing = jump;
    } else if (breathes) {
        // Width and height move against each other: at the peak the scale is 0.988 by 1.028. The
        // blink fills the last kBlinkFor seconds of each kBlinkEvery.
        const float breath = std::sin(time_ * kTau / kBreath);
        scale = {1.0f - 0.012f * breath, 1.0f + 0.028f * breath};
        if (!blink.empty() && std::fmod(time_, kBlinkEvery) > kBlinkEvery - kBlinkFor) drawing = blink;
    }
    if (!drawing.empty()) image->sprite = drawing;
    figure.setLocalScale(scale);

    if (burst && burst->activeSelf()) {
        // The burst has its own 0.8 seconds, apart from kCheer. At 0.4 seconds t is 0.5, giving a
        // scale of about 1.09 and an alpha of 0.75.
        const float t = sinceCheer >= 0.0f ? sinceCheer / 0.8f : 1.0f;
        if (t >= 1.0f) {
            burst->setActive(false);
        } else {
            const float s = lerp(0.6f, 1.25f, ease(Ease::OutQuad, t));
            burst->setLocalScale({s, s});
            if (auto* shine = burst->getComponent<ui::Image>()) shine->color.a = 1.0f - t * t;
        }
    }
}

}  // namespace dj
