#pragma once

#include "engine/core/Math.h"

namespace dj {

class SceneRenderer;
class World;

// Makes the scene renderer draw the UI toolkit's canvases over the world.
void installUiOverlay(SceneRenderer& renderer);

// Tells the cameras and the UI the size of the screen in pixels, so frame
// steps lay out and map pointers for the window as it is now.
void syncScreenSize(World& world, Vec2 pixels);

}  // namespace dj
