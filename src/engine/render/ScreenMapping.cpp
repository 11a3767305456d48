/*
 * Converts points between window pixels, where y runs down, and the y-up spaces of the world and a
 * UI canvas.
 */
#include "engine/render/ScreenMapping.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasSpace.h"

namespace dj {

Vec2 windowToWorld(const Camera& camera, Vec2 window, Vec2 windowSize) {
    if (windowSize.x <= 0.0f || windowSize.y <= 0.0f) return camera.viewRect().center();
    return camera.viewportToWorld({window.x / windowSize.x, 1.0f - window.y / windowSize.y});
}

Vec2 worldToWindow(const Camera& camera, Vec2 world, Vec2 windowSize) {
    const Rect view = camera.viewRect();
    const Vec2 size = view.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return windowSize * 0.5f;
    // Measuring y from the view's top does the flip: with a view from y -5 to 5 and a window 600
    // high, world y -5 gives 600.
    return {(world.x - view.min.x) / size.x * windowSize.x, (view.max.y - world.y) / size.y * windowSize.y};
}

Vec2 windowToCanvas(Vec2 window, Vec2 windowSize, Vec2 reference) {
    return ui::CanvasSpace::fit(windowSize, reference).toCanvas(window);
}

}  // namespace dj
