#pragma once

namespace dj {
class World;
class RenderBackend;
}  // namespace dj

namespace dj::ui {

// Draws every enabled canvas of the world over what is already on `target`:
// canvases in sortingOrder (ties: creation order), each one's elements in
// hierarchy order (parent before children, first child first), so later ones
// cover earlier ones. Also keeps the world's screen equal to the target's size.
// SceneRenderer's overlay hook is the place to call it:
//     sceneRenderer.drawOverlay = [](World& w, RenderBackend& b) { ui::drawUi(w, b); };
void drawUi(World& world, RenderBackend& target);

}  // namespace dj::ui
