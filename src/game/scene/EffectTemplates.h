#pragma once

#include "engine/scene/Template.h"

namespace dj {

class Controller;
struct GameSounds;

// The short-lived effects of a run. Each plays one animator state whose
// length is the effect's natural life, with a look drawn over it.
namespace effects {

// "ComboLabel": the floating "+n" of a combo, a text mesh with a
// ComboScoreAnimation that fades it out.
Template comboLabel();
// "ComboStars": a fan of stars bursting under the player's feet.
Template comboStars();
// "ComboFlash": a glow over a platform landed on.
Template comboFlash();
// "BonusStar": a star rising over the player with a chime, its collider off
// once it is shown.
Template bonusStar(const GameSounds& sounds);

// Gives the player's controller its combo templates and sounds.
void dressController(Controller& controller, const GameSounds& sounds);

}  // namespace effects
}  // namespace dj
