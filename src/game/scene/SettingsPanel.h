#pragma once

namespace dj {

class World;
class SceneObject;
class GameSession;
struct PlayerSettings;

// The settings button on the start panel, top left under the star counter,
// and the panel it opens over everything: a row per setting (reduced motion
// and flashes, larger text, left-handed controls, the ghost, the timing
// label), each a switch, and a button that closes it. Every change is kept
// in the settings file at once. Larger text and the left-handed layout are
// laid out with the display: a change to either loads the scene again as the
// panel closes.
SceneObject& buildSettingsPanel(World& world, GameSession& session, SceneObject& startPanel,
                                SceneObject& canvas);

// The display as the settings want it: with larger text its texts are a
// quarter larger, left-handed the star counter and the sound and pause
// buttons change sides. Called once, on the display just built.
void applyDisplaySettings(SceneObject& hudCanvas, const PlayerSettings& settings);

}  // namespace dj
