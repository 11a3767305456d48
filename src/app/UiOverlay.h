#pragma once

namespace dj {

class SceneRenderer;

// Makes the scene renderer draw the UI toolkit's canvases over the world.
void installUiOverlay(SceneRenderer& renderer);

}  // namespace dj
