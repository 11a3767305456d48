#pragma once

namespace dj {

class World;
class SceneObject;

// The rate-the-game prompt of "GameScene": a canvas over the heads-up display
// whose child 0, the panel, holds a dimming background and a card with the
// faces, the title, five star buttons and the later and submit buttons. The
// panel starts hidden; RateMe opens it. Returns the prompt's object, which
// carries RateMe.
SceneObject& buildRateMe(World& world);

}  // namespace dj
