/*
 * Sets the renderer's drawOverlay callback to ui::drawUi, replacing the callback it held before.
 */
#include "app/UiOverlay.h"

#include "engine/render/SceneRenderer.h"
#include "engine/ui/UiDraw.h"

namespace dj {

void installUiOverlay(SceneRenderer& renderer) {
    renderer.drawOverlay = [](World& world, RenderBackend& target) { ui::drawUi(world, target); };
}

}  // namespace dj
