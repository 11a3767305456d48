#pragma once

#include <string>

#include "engine/ui/UiTree.h"

namespace dj {

class World;
class RenderBackend;
class SceneObject;

// The drawing of the player's character in the game's scene, if it has one.
const SceneObject* playerDrawing(const World& world);
// The UI tree of the game's current frame, with the player's character.
ui::UiTree gameUiTree(World& world, RenderBackend& measurer);
// Writes it as JSON to `path`; false if the file cannot be written.
bool writeGameUiTree(World& world, RenderBackend& measurer, const std::string& path);

}  // namespace dj
