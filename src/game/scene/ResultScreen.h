#pragma once

namespace dj {

class World;
class SceneObject;
class GameSession;
namespace ui {
class Button;
}

// The screen at the end of a run, on the display's canvas, hidden until a
// run ends: over the dimmed game a card with the chosen character, eyes
// shut; the title; the run's score large, and under it a ribbon for a new
// best or the best to beat; the run's average tap timing; the play-again
// button, and smaller below it the buttons of the two carousels; Share at
// the card's top right, and under the card where its picture went. RunResult
// and TimingLine write it as it shows.
struct ResultScreen {
    SceneObject& screen;
    ui::Button& playAgain;
    ui::Button& characters;
    ui::Button& levels;
    ui::Button& share;
};
ResultScreen buildResultScreen(World& world, SceneObject& canvas, const GameSession& session);

}  // namespace dj
