#pragma once

#include <functional>

#include "engine/ui/Graphic.h"

namespace dj {
class World;
class RenderBackend;
class SceneObject;
}  // namespace dj

namespace dj::ui {

// Draws every enabled canvas of the world over what is already on `target`:
// canvases in sortingOrder (ties: creation order), each one's elements in
// hierarchy order (parent before children, first child first), so later ones
// cover earlier ones. Also keeps the world's screen equal to the target's size.
// SceneRenderer's overlay hook is the place to call it:
//     sceneRenderer.drawOverlay = [](World& w, RenderBackend& b) { ui::drawUi(w, b); };
void drawUi(World& world, RenderBackend& target);

// What drawUi would draw on the world's screen, in the same order, told to
// `seen` in place of drawing: each graphic with its state, and the clip the
// masks above it set (the play column without one).
struct SeenGraphic {
    const SceneObject& object;
    const Graphic& graphic;
    UiDrawState state;
    PixelRect clip;
};
void visitUi(World& world, const std::function<void(const SeenGraphic&)>& seen);
// The same for every graphic of every canvas, hidden ones too, as each
// would be drawn if it and its parents were shown now.
void visitAllUi(World& world, const std::function<void(const SeenGraphic&)>& seen);

}  // namespace dj::ui
