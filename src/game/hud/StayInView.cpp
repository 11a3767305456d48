/*
 * Estimates the horizontal extent of a text over its whole animation and corrects the object's
 * position once. The start method takes the camera and text, lets eachLook feed it the sampled
 * looks, and gathers the outermost left and right edges from them. Only then does it compare these
 * edges with the view, so a text that grows or slides later is already allowed for. Later changes
 * of text or camera are not followed.
 */
#include "game/hud/StayInView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"

namespace dj {

namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10: a two-byte
// letter such as "é" counts once.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

// Every look the state gives its Animator's own object, a frame apart.
template <class F>
void eachLook(const Animator* animator, F&& visit) {
    const AnimState* state = nullptr;
    if (animator)
        for (const AnimState& s : animator->states())
            if (s.name == animator->currentState()) state = &s;
    const LookTimeline* look = state ? state->lookOf("") : nullptr;
    // Without keys one default look is visited, so the caller's edges do not stay at their
    // starting extremes.
    if (!look || look->keys.empty()) {
        visit(Look{});
        return;
    }
    constexpr float kFrame = 1.0f / 60.0f;
    // The extra frame in the bound puts the last sample at or past the end: for an end of 0.02 s
    // the samples fall at about 0, 0.017 and 0.033 s.
    for (float t = 0.0f; t < look->end() + kFrame; t += kFrame) visit(sampleLook(look->keys, t));
}

}  // namespace

void StayInView::start() {
    const SceneObject* cameraObject = world().findWithTag("MainCamera");
    const Camera* camera = cameraObject ? cameraObject->getComponent<Camera>() : nullptr;
    const TextMesh* text = sceneObject().getComponent<TextMesh>();
    if (!camera || !text) return;

    // Outline of 0.08 em on either side, as the renderer draws it.
    const float em = text->characterSize * std::abs(sceneObject().lossyScale().y);
    // Ten characters at the default emWidth give 10 x 0.66 + 0.16 = 6.76 em; the 0.16 is the
    // outline on both sides.
    const float width = (static_cast<float>(characters(text->text)) * emWidth + 0.16f) * em;
    const Vec2 at = sceneObject().position();
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    eachLook(sceneObject().getComponent<Animator>(), [&](const Look& look) {
        // The absolute value keeps a mirrored look from swapping the edges. The text is taken as
        // centred on its position.
        const float half = width * 0.5f * std::abs(look.scale.y);
        left = std::min(left, at.x + look.offset.x - half);
        right = std::max(right, at.x + look.offset.x + half);
    });

    const Rect view = camera->viewRect();
    float shift = 0.0f;
    // The right side is tested first, so a text too wide for the view is aligned to the right
    // margin.
    if (right > view.max.x - margin)
        shift = view.max.x - margin - right;
    else if (left < view.min.x + margin)
        shift = view.min.x + margin - left;
    if (shift != 0.0f) sceneObject().setPosition({at.x + shift, at.y});
}

}  // namespace dj
