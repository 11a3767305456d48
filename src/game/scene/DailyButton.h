#pragma once

namespace dj {

class World;
class SceneObject;
class GameSession;
namespace ui {
class Button;
}

// The start panel's button for today's climb, under the game's name, with
// the day's best under its caption once there is one. A press loads the
// scene anew on the day's seed and starts the run at once.
ui::Button& buildDailyButton(World& world, GameSession& session, SceneObject& panel, ui::Button& play);

}  // namespace dj
