#pragma once

#include "engine/scene/Template.h"

namespace dj {

struct GameSounds;

// The short-lived effects of a run, each a template that plays one animation
// state once, with its look.
struct Effects {
    // "ComboLabel": the floating "+n" of a combo, a text mesh with a
    // ComboScoreAnimation that fades it out.
    Template comboLabel;
    // "ComboStars": a fan of stars bursting under the player's feet.
    Template comboStars;
    // "ComboFlash": a glow over a platform landed on.
    Template comboFlash;
    // "BonusStar": a star rising over the player with a chime, with an audio
    // source, a box collider and an animator whose state's length is its life.
    Template bonusStar;
    // "TimingLabel": how early or late a landing's tap was, a small text
    // mesh beside the platform that fades out, rising a little unless the
    // player asked for less motion.
    Template timingLabel;
};
Effects buildEffects(const GameSounds& sounds);

}  // namespace dj
