#include "game/scene/CarouselTour.h"

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace dj {

namespace {

// The middle of a UI object, in window pixels; none if there is no such object.
bool middleOf(World& world, const std::string& name, Vec2& at) {
    SceneObject* object = world.find(name);
    if (!object) return false;
    at = ui::RectTransform::of(*object).screenRect().center();
    return true;
}

// The row of the screen named `screen`: its child "Row".
SceneObject* rowOf(World& world, const std::string& screen) {
    SceneObject* root = world.find(screen);
    if (!root) return nullptr;
    for (SceneObject* child : root->children())
        if (child->name() == "Row") return child;
    return nullptr;
}

}  // namespace

void CarouselTour::start() {
    startRoutine(tour());
}

Routine CarouselTour::tour() {
    // The loading screen plays in game time and holds the start panel back
    // until it ends; the game then waits behind the panel by itself. The
    // tour's times count from the moment the opening button is live.
    while (!world().find(button)) co_await nextFrame();
    Input& finger = world().input();
    co_await waitRealSeconds(kOpenAt);
    Vec2 at;
    if (middleOf(world(), button, at)) {
        finger.press(at);
        finger.release();
    }
    co_await waitRealSeconds(kDragAt - kOpenAt);
    SceneObject* row = rowOf(world(), screen);
    if (!row) co_return;
    const Vec2 from = ui::RectTransform::of(*row).screenRect().center();
    const float pixels = kDragDistance * ui::Canvas::spaceOf(*row).scale;
    finger.press(from);
    const double started = world().clock().realTime;
    double t = 0.0;
    while (t < 1.0) {
        co_await nextFrame();
        t = (world().clock().realTime - started) / kDragFor;
        const float p = static_cast<float>(t < 1.0 ? t : 1.0);
        finger.move({from.x - pixels * p, from.y});
    }
    finger.release();
}

}  // namespace dj
