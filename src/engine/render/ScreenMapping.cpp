/*
 * Converts points between window pixels, the world a camera views and a UI canvas, flipping y
 * between window and world.
 */
#include "engine/render/ScreenMapping.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasSpace.h"

namespace dj {

Vec2 windowToWorld(const Camera& camera, Vec2 window, const Rect& viewport) {
    const Vec2 size = viewport.size();
    // An empty viewport would divide by zero.
    if (size.x <= 0.0f || size.y <= 0.0f) return camera.viewRect().center();
    return camera.viewportToWorld(
        {(window.x - viewport.min.x) / size.x, 1.0f - (window.y - viewport.min.y) / size.y});
}

Vec2 worldToWindow(const Camera& camera, Vec2 world, const Rect& viewport) {
    const Rect view = camera.viewRect();
    const Vec2 size = view.size();
    const Vec2 pixels = viewport.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return viewport.center();
    // With a view from -5 to 5 and a viewport 1280 high, world y 3 lands 256 pixels below its top.
    return {viewport.min.x + (world.x - view.min.x) / size.x * pixels.x,
            viewport.min.y + (view.max.y - world.y) / size.y * pixels.y};
}

Vec2 windowToCanvas(Vec2 window, Vec2 windowSize, Vec2 reference) {
    return ui::CanvasSpace::fit(windowSize, reference).toCanvas(window);
}

}  // namespace dj
