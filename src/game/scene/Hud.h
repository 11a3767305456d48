#pragma once

namespace dj {

class World;
class SceneObject;
class UiManager;

// The heads-up display of "GameScene", on its own canvas tagged "UiManager":
// the star counter and the sound button along the top, always shown, and the
// run's display "GameplayGUI" (child of "Gameplay", hidden until play is
// pressed): the score panel and the pause button between them, the best score
// under the score and the hints low on the screen but clear of the ad banner.
// Under all of it, the pause veil.
struct Hud {
    UiManager& manager;  // on the canvas
    SceneObject& canvas;
    SceneObject& gameplayGUI;
};
Hud buildHud(World& world);

}  // namespace dj
