/*
 * Makes the templates for the brief visuals of a run, from combo text to the bonus star. Each
 * pairs a name with a function that dresses the object handed to it: a text mesh or a sprite
 * first, then, through playOnce, an animator with a single timed state. The keys of a state give
 * time, offset, scale, opacity and, where present, a turn. Where an effect appears in the world is
 * not decided here. Settings are read inside the templates' functions, so they count as they stand
 * when a function runs, not when buildEffects does.
 */
#include "game/scene/Effects.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"
#include "game/art/GameSounds.h"
#include "game/core/DrawOrder.h"
#include "game/core/GameSession.h"
#include "game/hud/StayInView.h"
#include "game/player/ComboScoreAnimation.h"
#include "game/player/Controller.h"
#include "game/scene/Drawing.h"
#include "game/scene/LookKeys.h"
#include "game/scene/SceneArt.h"

namespace dj {

namespace {

using looks::key;

// The world's labels grow with larger text, as the display's do.
float textScale(const World& world) {
    // With larger text a combo label's 0.65 becomes 0.8125 and a timing label's 0.4 becomes 0.5.
    // The bonus star's "+1" does not pass through here and keeps its size.
    return settingsOf(world).largerText ? 1.25f : 1.0f;
}

// The one state of an effect, played once; its looks give its length.
void playOnce(SceneObject& object, const char* state, std::vector<LookTrack> looks) {
    object.addComponent<Animator>().addState(looks::once(state, std::move(looks)));
}

Template comboLabel() {
    return {"ComboLabel", [](SceneObject& label) {
                auto& mesh = label.addComponent<TextMesh>();
                mesh.text = "+2";
                mesh.color = art::kPalette.gold;
                mesh.characterSize = 0.65f * textScale(label.world());
                mesh.font = art::kTitleFont;
                mesh.sortingOrder = order::kComboLabel;
                // Solid for a moment, then fading; the per-frame drift of the
                // component would carry it off the screen in half a second,
                // so the look gives it a gentle rise instead, straight up
                // beside the character (Controller places it).
                auto& fade = label.addComponent<ComboScoreAnimation>();
                // The same 0.4 s at which the look below brings the label to rest at its normal
                // scale, so the pop is over before this delay ends.
                fade.timeOutSec = 0.4f;
                fade.durationSec = Controller::kComboLabelLife;
                fade.fadeAway = true;
                fade.goRight = false;
                // These times are plain numbers, unlike the timing label's: changing
                // Controller::kComboLabelLife alters the component's fade above but leaves this
                // state ending at 1.1 s.
                playOnce(label, "Pop",
                         {{"",
                           {{key(0.0f, {0.0f, -0.1f}, 0.3f, 1.0f, Ease::OutBack),
                             key(0.22f, {0.0f, 0.12f}, 1.25f, 1.0f, Ease::OutQuad),
                             key(0.4f, {0.0f, 0.22f}, 1.0f, 1.0f, Ease::Linear),
                             key(0.75f, {0.0f, 0.45f}, 1.0f, 1.0f, Ease::InQuad),
                             key(1.1f, {0.0f, 0.62f}, 0.92f, 0.0f, Ease::OutQuad)}}}});
                // Beside a platform near the edge, it moves in as far as it must.
                label.addComponent<StayInView>();
            }};
}

// The fan opens from 0.4 to 1.25 of its size, so its width of 2.2 grows from 0.88 to 2.75. It
// stays opaque up to 0.4 s and is gone at 0.8 s.
Template comboStars() {
    return {"ComboStars", [](SceneObject& stars) {
                drawing(stars, art::kEffects.comboStars, {2.2f, 0.88f}, order::kComboStars);
                playOnce(stars, "Burst",
                         {{"",
                           {{key(0.0f, {0.0f, 0.0f}, 0.4f, 1.0f, Ease::OutBack),
                             key(0.25f, {0.0f, 0.12f}, 1.1f, 1.0f, Ease::Linear),
                             key(0.4f, {0.0f, 0.16f}, 1.15f, 1.0f, Ease::InQuad),
                             key(0.8f, {0.0f, 0.26f}, 1.25f, 0.0f, Ease::OutQuad)}}}});
            }};
}

// Starts unseen, reaches full strength in 0.08 s and spends the rest of its second fading while it
// spreads to 1.15 of its size.
Template comboFlash() {
    return {"ComboFlash", [](SceneObject& flash) {
                drawing(flash, art::kEffects.platformFlash, {2.3f, 0.96f}, order::kPlatformFlash);
                playOnce(
                    flash, "Flash",
                    {{"",
                      {{key(0.0f, {}, 0.9f, 0.0f, Ease::OutQuad), key(0.08f, {}, 1.0f, 1.0f, Ease::OutQuad),
                        key(1.0f, {}, 1.15f, 0.0f, Ease::OutQuad)}}}});
            }};
}

// The chime is captured as its own copy, so the template keeps no reference to `sounds`.
Template bonusStar(const GameSounds& sounds) {
    return {"BonusStar", [chime = sounds.starEarned](SceneObject& star) {
                drawing(star, art::kEffects.bonusStar, {1.2f, 1.2f}, order::kBonusStar);
                star.addComponent<AudioSource>().clip = chime;
                star.addComponent<BoxCollider>(Vec2{0.9f, 0.9f});
                playOnce(star, "Earned",
                         {{"",
                           {{key(0.0f, {}, 0.2f, 1.0f, Ease::OutBack, -25.0f),
                             key(0.25f, {0.0f, 0.35f}, 1.3f, 1.0f, Ease::OutQuad, 8.0f),
                             key(0.45f, {0.0f, 0.6f}, 1.0f, 1.0f, Ease::InOutSine, 0.0f),
                             key(0.9f, {0.0f, 1.1f}, 1.0f, 1.0f, Ease::InQuad),
                             key(1.3f, {0.0f, 1.8f}, 0.6f, 0.0f, Ease::OutQuad)}}},
                          {"PlusOne",
                           {{key(0.0f, {}, 0.2f, 0.0f, Ease::OutBack),
                             key(0.3f, {0.0f, 0.4f}, 1.0f, 1.0f, Ease::OutQuad),
                             key(0.9f, {0.0f, 1.1f}, 1.0f, 1.0f, Ease::InQuad),
                             key(1.3f, {0.0f, 1.8f}, 1.0f, 0.0f, Ease::OutQuad)}}}});

                // The name must match the second track above, which drives this child. Both tracks
                // share their offsets at 0.9 s and 1.3 s, so star and text fade out together.
                SceneObject& plus = star.world().createObject("PlusOne", &star);
                plus.setLocalPosition({0.75f, 0.4f});
                auto& text = plus.addComponent<TextMesh>();
                text.text = "+1";
                text.color = art::kPalette.gold;
                text.characterSize = 0.55f;
                text.sortingOrder = order::kBonusStar;
            }};
}

// Sets no text, because the words depend on the landing; the other looks of the mesh are fixed
// here.
Template timingLabel() {
    return {"TimingLabel", [](SceneObject& label) {
                auto& mesh = label.addComponent<TextMesh>();
                mesh.color = art::kPalette.ink;
                mesh.characterSize = 0.4f * textScale(label.world());
                mesh.font = art::kTitleFont;
                mesh.sortingOrder = order::kComboLabel;
                // The later keys scale with this life. At 1 s they fall at 0.6 and 1, with rises
                // of 0.084 and 0.12. It must stay above about 0.134 s, or the key at 60% would
                // come before the one at 0.08 s.
                const float life = Controller::kTimingLabelLife;
                // Under the platform landed on (Controller places it): a short
                // rise keeps it clear of the platform's drawing.
                const Vec2 rise = settingsOf(label.world()).reducedMotion ? Vec2{} : Vec2{0.0f, 0.12f};
                playOnce(label, "Show",
                         {{"",
                           {{key(0.0f, {}, 1.0f, 0.0f, Ease::OutQuad),
                             key(0.08f, rise * 0.25f, 1.0f, 1.0f, Ease::Linear),
                             key(life * 0.6f, rise * 0.7f, 1.0f, 1.0f, Ease::InQuad),
                             key(life, rise, 1.0f, 0.0f, Ease::Linear)}}}});
                label.addComponent<StayInView>();
            }};
}

}  // namespace

// The order must follow the fields of Effects: all five are Templates, so two swapped entries
// would still compile and show the wrong effect.
Effects buildEffects(const GameSounds& sounds) {
    return {comboLabel(), comboStars(), comboFlash(), bonusStar(sounds), timingLabel()};
}

}  // namespace dj
