/*
 * Prepares what the player sees on passing a score marker: the marker itself, a firework and a
 * message panel. The marker and the firework are templates, each a name and a function that
 * furnishes a new object, so their parts come into being only when the template is used. The panel
 * is a single object, made at once on the display's canvas and kept hidden. buildScoreMarkers
 * hands all three, with the firework sounds, to a LabelsManager on the player, which decides when
 * they appear.
 */
#include "game/scene/ScoreMarkers.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"
#include "game/art/GameSounds.h"
#include "game/core/DrawOrder.h"
#include "game/core/GameSession.h"
#include "game/hud/LabelsManager.h"
#include "game/scene/Drawing.h"
#include "game/scene/LookKeys.h"
#include "game/scene/SceneArt.h"
#include "game/scene/UiKit.h"
#include "game/scene/WorldArt.h"
#include "game/scene/WorldTuning.h"

namespace dj {

namespace {

using looks::key;

// The marker: a glowing dashed line that breathes, and its caption. Retired,
// the line flares and thins away and the caption floats up and fades, within
// the second before the marker goes.
Template scoreMarker() {
    // The function captures nothing and takes its world from the object it is given, so the
    // template can be used again and again without markers sharing state.
    return {
        "ScoreMarker", [](SceneObject& marker) {
            World& world = marker.world();
            // The animations below find their targets by the child names "Line" and "Caption".
            // Renaming a child without its path would leave that part unanimated.
            drawing(world.createObject("Line", &marker), art::kMarker.line, tuning::kMarkerLineSprite,
                    order::kScoreMarker);
            SceneObject& caption = world.createObject("Caption", &marker);
            caption.setLocalPosition(tuning::kMarkerCaptionAt);
            auto& text = caption.addComponent<TextMesh>();
            text.color = art::kMarker.caption;
            text.characterSize = tuning::kMarkerCaptionSize;
            text.alignment = TextAlign::Left;
            text.font = art::kTitleFont;
            // One step above the line, so the glow doesn't cover the words.
            text.sortingOrder = order::kScoreMarker + 1;

            auto& animator = marker.addComponent<Animator>();
            // In each round of 1.8 seconds the line grows a quarter taller and goes from 0.75 to
            // full opacity, then back. The first and last keys are alike, which hides the seam of
            // the loop.
            animator.addState(looks::looping("Glow", {{"Line",
                                                       {{key(0.0f, {}, 1.0f, 0.75f, Ease::InOutSine),
                                                         key(0.9f, {}, {1.0f, 1.25f}, 1.0f, Ease::InOutSine),
                                                         key(1.8f, {}, 1.0f, 0.75f, Ease::InOutSine)}}}}));
            // The line shoots up to three times its height in 0.15 seconds, then shrinks to a
            // fifth while it fades; the caption rises 0.7 in all. Both are invisible at 0.9
            // seconds, so these times must stay under the marker's last second or it would vanish
            // in mid-fade.
            animator.addState(
                looks::once("TopScore_destroy", {{"Line",
                                                  {{key(0.0f, {}, {1.0f, 1.0f}, 1.0f, Ease::OutQuad),
                                                    key(0.15f, {}, {1.04f, 3.0f}, 1.0f, Ease::InOutSine),
                                                    key(0.9f, {}, {1.1f, 0.2f}, 0.0f, Ease::Linear)}}},
                                                 {"Caption",
                                                  {{key(0.0f, {}, 1.0f, 1.0f, Ease::OutBack),
                                                    key(0.2f, {0.0f, 0.1f}, 1.25f, 1.0f, Ease::InQuad),
                                                    key(0.9f, {0.0f, 0.7f}, 1.1f, 0.0f, Ease::Linear)}}}}));
        }};
}

// A firework: a burst that blooms and fades, in one of three colours chosen
// by where it goes off, with its sound.
Template firework() {
    return {"Firework", [](SceneObject& firework) {
                // The position is read while the firework is being furnished, so the object has to
                // be in its place by then; moving it later doesn't change the colour.
                const Vec2 at = firework.position();
                // At (1, 2) the sum is 7 + 6 = 13, and 13 % 3 picks colour 1; the same spot gives
                // the same colour each time. The absolute value is taken before the cast, because
                // a negative sum would turn into a huge unsigned number.
                const auto pick = static_cast<std::size_t>(std::abs(std::lround(at.x * 7.0f + at.y * 3.0f))) %
                                  art::kFireworks.size();
                World& world = firework.world();
                drawing(world.createObject("Burst", &firework), art::kFireworks[pick],
                        tuning::kFireworkSprite, order::kFirework);
                // No clip is set here; the sounds go to LabelsManager as fireworksClips.
                firework.addComponent<AudioSource>();
                // Softer with reduced motion: smaller, fainter, without the burst's pop.
                const bool soft = settingsOf(firework.world()).reducedMotion;
                // Every size below is multiplied by this. The full burst leaps from 0.15 to 1 and
                // ends at 1.15, while the soft one starts at 0.8 * 0.6 = 0.48 and only grows to
                // 0.69.
                const float size = soft ? 0.6f : 1.0f;
                const float alpha = soft ? 0.55f : 1.0f;
                // The burst is open at 0.35 seconds, then sinks by 0.4 as it fades, and is fully
                // transparent at 1.3. An object removed sooner would be cut off while still
                // visible.
                firework.addComponent<Animator>().addState(looks::once(
                    "Bloom", {{"Burst",
                               {{key(0.0f, {}, (soft ? 0.8f : 0.15f) * size, alpha, Ease::OutQuad),
                                 key(0.35f, {}, 1.0f * size, alpha, Ease::OutQuad),
                                 key(0.8f, {0.0f, -0.15f}, 1.1f * size, 0.7f * alpha, Ease::InQuad),
                                 key(1.3f, {0.0f, -0.4f}, 1.15f * size, 0.0f, Ease::Linear)}}}}));
            }};
}

// The message panel over the play, under the best score and the daily
// climb's mark, above where a revived character stands; hidden until a marker
// is passed.
SceneObject& messagePanel(World& world, SceneObject& canvas) {
    // Hung from the middle of the canvas's top edge, so it keeps its distance from the top on
    // screens of other heights; a negative y goes down.
    ui::RectTransform& pill = uikit::place(world, "ScoreMessage", &canvas, {0.5f, 1.0f}, {0.5f, 1.0f},
                                           {0.0f, -382.0f}, {980.0f, 150.0f});
    uikit::panel(pill, art::kPalette.bestPanel, 75.0f);
    ui::RectTransform& line =
        uikit::place(world, "Text", &pill.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {940.0f, 140.0f});
    uikit::label(line, 64.0f, art::kPalette.goldInk);
    auto& animator = pill.sceneObject().addComponent<Animator>();
    // The empty path animates the panel itself, and its text swells with it as a child.
    animator.addState(looks::looping(
        "Pulse", {{"",
                   {{key(0.0f, {}, 1.0f, 1.0f, Ease::InOutSine), key(0.5f, {}, 1.04f, 1.0f, Ease::InOutSine),
                     key(1.0f, {}, 1.0f, 1.0f, Ease::InOutSine)}}}}));
    // Hidden only once its parts are in place; LabelsManager gets it in this state.
    pill.sceneObject().setActive(false);
    return pill.sceneObject();
}

}  // namespace

LabelsManager& buildScoreMarkers(World& world, SceneObject& player, SceneObject& hudCanvas,
                                 const GameSounds& sounds) {
    auto& labels = player.addComponent<LabelsManager>();
    labels.topScorePrefab = scoreMarker();
    labels.fireworksPrefab = firework();
    labels.fireworksClips = sounds.fireworks;
    labels.scoreLabel = messagePanel(world, hudCanvas);
    // Preloading comes after the fields are set, since it works on those same templates. It
    // readies their art ahead, so that the first marker or firework needn't wait for it during
    // play.
    world.preload(labels.topScorePrefab);
    world.preload(labels.fireworksPrefab);
    return labels;
}

}  // namespace dj
