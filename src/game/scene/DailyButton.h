#pragma once

namespace dj {

class World;
class SceneObject;
namespace ui {
class Button;
}

// The start panel's button for today's climb, under the game's name, with
// the day's best under its caption once there is one. A press loads the
// scene anew on the day's seed and starts the run at once.
ui::Button& buildDailyButton(World& world, SceneObject& panel);

}  // namespace dj
