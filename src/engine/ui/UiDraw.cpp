/*
 * Walks the canvases from back to front and either paints their graphics or reports them to a
 * callback, through one shared traversal, so that both see the same order, rectangles and tints.
 * The walk starts at a canvas root, places each child within its parent's placement and hands the
 * scaling of pressed buttons down by value. Tints and mask clips sit on stacks that an object
 * restores before it returns, so they reach its subtree but not its siblings.
 */
#include "engine/ui/UiDraw.h"

#include <algorithm>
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
    // Applying s about `centre` after this mapping gives centre * (1 - s) + offset * s + p *
    // (scale * s). With offset 0, scale 1, centre x 100 and s 0.9, the offset becomes 10 and the
    // scale 0.9, so x 100 still lands on 100.
    Visual scaledAbout(Vec2 centre, float s) const { return {centre * (1.0f - s) + offset * s, scale * s}; }
};

struct Tinted {
    const Graphic* graphic;
    Color tint;
};

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet get size zero, not a negative one: spans 0 to 10 and 20 to 25
    // give x0 20, x1 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Walks one canvas's tree as it is drawn: onto `target`, or, without one,
// telling `seen` what would be drawn.
struct Painter {
    RenderBackend* target;
    const std::function<void(const SeenGraphic&)>* seen;
    CanvasSpace space;
    std::vector<Tinted> tints;         // of button target graphics, innermost last
    std::vector<PixelRect> clipStack;  // the screen, then each mask's cut of the one before
    bool inactiveToo = false;          // walks what is hidden as well

    Color tintOf(const Graphic& graphic) const {
        // Searched from the end, so that the innermost button wins when nested ones target the
        // same graphic.
        for (auto it = tints.rbegin(); it != tints.rend(); ++it)
            if (it->graphic == &graphic) return it->tint;
        return {};
    }

    void draw(const SceneObject& object, const UiPlacement& placement, Visual visual) {
        if (object.isBeingDestroyed()) return;
        // The object's own flag is enough here, as a hidden parent returns before its children are
        // reached.
        if (inactiveToo ? !object.artPlanned() : !object.activeSelf()) return;
        const std::size_t tintDepth = tints.size();
        PixelRect rect = visual.apply(space.toScreen(placement.canvasRect()));
        if (const auto* button = object.getComponent<Button>(); button && button->isActiveAndEnabled()) {
            if (const Graphic* graphic = button->target()) tints.push_back({graphic, button->stateTint()});
            if (const float s = button->stateScale(); s != 1.0f) {
                // The centre is taken as already drawn, so the scales of nested buttons compound;
                // the rect is then worked out again under the new scale.
                visual = visual.scaledAbout(rect.center(), s);
                rect = visual.apply(space.toScreen(placement.canvasRect()));
            }
        }
        const auto* mask = object.getComponent<RectMask>();
        const bool clips = mask && mask->enabled();
        if (clips) {
            if (target) target->pushClip(rect);
            // Pushed before the object's own graphics are drawn, so a mask cuts those as well as
            // its children.
            clipStack.push_back(intersect(clipStack.back(), rect));
        }

        const float pixelsPerUnit = space.scale * placement.scale.y * visual.scale;
        for (const Graphic* graphic : object.getComponents<Graphic>()) {
            if (!graphic->enabled()) continue;
            const UiDrawState state{rect, pixelsPerUnit, tintOf(*graphic)};
            if (target)
                graphic->draw(*target, state);
            else
                (*seen)({object, *graphic, state, clipStack.back()});
        }
        for (const SceneObject* child : object.children())
            draw(*child, RectTransform::placeIn(placement, *child), visual);

        if (clips) {
            if (target) target->popClip();
            clipStack.pop_back();
        }
        tints.resize(tintDepth);
    }
};

// Each canvas is cut to the play column, so nothing of it strays onto the borders.
void paint(World& world, RenderBackend* target, const std::function<void(const SeenGraphic&)>* seen,
           bool inactiveToo = false) {
    for (Canvas* canvas : Canvas::backToFront(world, inactiveToo)) {
        const CanvasSpace space = canvas->space();
        const PixelRect column = space.columnPixels();
        // Without a target there is nothing to push; the column at the bottom of clipStack does
        // the same work for `seen`.
        const bool columned = target && column.w < space.screen.x;
        Painter painter{target, seen, space, {}, {column}, inactiveToo};
        const SceneObject& root = canvas->sceneObject();
        if (columned) target->pushClip(column);
        painter.draw(root, RectTransform::placementOf(root), {});
        if (columned) target->popClip();
    }
}

}  // namespace

void drawUi(World& world, RenderBackend& target) {
    // Done before painting, which reads the screen's size; the visiting functions use the size as
    // they find it.
    world.screen().setSize(target.size());
    paint(world, &target, nullptr);
}

void visitUi(World& world, const std::function<void(const SeenGraphic&)>& seen) {
    paint(world, nullptr, &seen);
}

void visitAllUi(World& world, const std::function<void(const SeenGraphic&)>& seen) {
    paint(world, nullptr, &seen, true);
}

}  // namespace dj::ui
