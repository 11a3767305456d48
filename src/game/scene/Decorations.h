#pragma once

namespace dj {

class SceneObject;
class LevelElementSpawner;

// The background decorations of a run: LevelElementSpawner on the player
// with its 33 templates, each named "Element_..." with a small trigger box
// (by which the platform spawner's area removes it below the view), drawn
// soft and see-through behind the play. All but the star fields sway
// (ElementMoveManager).
LevelElementSpawner& buildDecorations(SceneObject& player);

}  // namespace dj
