#pragma once

namespace dj {

class World;
class UiManager;

// The heads-up display of "GameScene", on its own canvas tagged "UiManager":
// the star counter, the score panel and the sound and pause buttons along the
// top, the best score under the score, the hints low on the screen but clear
// of the ad banner, the pause veil and the continue countdown.
struct Hud {
    UiManager& manager;  // on the canvas
};
Hud buildHud(World& world);

}  // namespace dj
