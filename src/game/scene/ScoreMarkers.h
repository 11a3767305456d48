#pragma once

namespace dj {

class World;
class SceneObject;
class LabelsManager;
struct GameSounds;

// The score markers of a run on the player: LabelsManager with the marker
// "ScoreMarker" (a dashed line across the view with its caption, whose
// "TopScore_destroy" flashes and fades it), the "Firework" with its sounds,
// and the message panel "ScoreMessage" on the heads-up display's canvas.
LabelsManager& buildScoreMarkers(World& world, SceneObject& player, SceneObject& hudCanvas,
                                 const GameSounds& sounds);

}  // namespace dj
