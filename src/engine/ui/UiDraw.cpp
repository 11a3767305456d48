/*
 * Walks each canvas's object tree and draws its graphics. Painter::draw() places an object,
 * applies its button's tint and scale, clips, draws its own graphics and then recurses into the
 * children. The Visual is passed by value and so affects only the subtree, while tints and clips
 * are stacks that must be unwound on the way out.
 */
#include "engine/ui/UiDraw.h"

#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace dj::ui {

namespace {

// An extra scale of the drawing about a point, from pressed buttons:
// p -> offset + p * scale, in target pixels.
struct Visual {
    Vec2 offset;
    float scale = 1.0f;

    PixelRect apply(const PixelRect& r) const {
        return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale};
    }
    // The centre is in pixels already transformed by this Visual. From the identity, scaling by
    // 0.9 about 100 gives offset 10, and 100 stays at 10 + 90.
    Visual scaledAbout(Vec2 centre, float s) const { return {centre * (1.0f - s) + offset * s, scale * s}; }
};

struct Tinted {
    const Graphic* graphic;
    Color tint;
};

struct Painter {
    RenderBackend& target;
    CanvasSpace space;
    std::vector<Tinted> tints;  // of button target graphics, innermost last

    // Searches from the back, so a nested button's tint wins over an outer one's for the same
    // graphic.
    Color tintOf(const Graphic& graphic) const {
        for (auto it = tints.rbegin(); it != tints.rend(); ++it)
            if (it->graphic == &graphic) return it->tint;
        return {};
    }

    void draw(const SceneObject& object, const UiPlacement& placement, Visual visual) {
        // Skips the whole subtree, before anything is pushed.
        if (!object.activeSelf() || object.isBeingDestroyed()) return;
        const std::size_t tintDepth = tints.size();
        PixelRect rect = visual.apply(space.toScreen(placement.canvasRect()));
        if (const auto* button = object.getComponent<Button>(); button && button->isActiveAndEnabled()) {
            if (const Graphic* graphic = button->target()) tints.push_back({graphic, button->stateTint()});
            if (const float s = button->stateScale(); s != 1.0f) {
                visual = visual.scaledAbout(rect.center(), s);
                // Starts again from the canvas rectangle, since visual already holds the outer
                // scales.
                rect = visual.apply(space.toScreen(placement.canvasRect()));
            }
        }
        const auto* mask = object.getComponent<RectMask>();
        const bool clips = mask && mask->enabled();
        // Pushed before the object's own graphics, so they are clipped along with the children.
        if (clips) target.pushClip(rect);

        // Canvas scale 2, element scale 0.5 and press scale 0.9 give 0.9 pixels per unit.
        const float pixelsPerUnit = space.scale * placement.scale.y * visual.scale;
        for (const Graphic* graphic : object.getComponents<Graphic>())
            if (graphic->enabled()) graphic->draw(target, {rect, pixelsPerUnit, tintOf(*graphic)});
        for (const SceneObject* child : object.children())
            draw(*child, RectTransform::placeIn(placement, *child), visual);

        if (clips) target.popClip();
        tints.resize(tintDepth);
    }
};

}  // namespace

void drawUi(World& world, RenderBackend& target) {
    world.screen().setSize(target.size());
    for (Canvas* canvas : Canvas::backToFront(world)) {
        Painter painter{target, canvas->space(), {}};
        const SceneObject& root = canvas->sceneObject();
        painter.draw(root, RectTransform::placementOf(root), {});
    }
}

}  // namespace dj::ui
