#pragma once

namespace dj {

class World;
class SceneObject;
namespace ui {
class Button;
}

// The panel the scene starts behind, over the waiting player, on the display's
// canvas: the game's name at the top, the play button above the player and
// the video-for-stars button over the ground below it; on a challenge's
// platforms the score to beat between the play button and the player. The play button and
// the name breathe in real time, since the game stands still meanwhile.
struct StartPanel {
    SceneObject& panel;
    ui::Button& resumeBtn;  // play
    ui::Button& adBtn;      // a video for 5 stars
};
StartPanel buildStartPanel(World& world, SceneObject& canvas);

}  // namespace dj
