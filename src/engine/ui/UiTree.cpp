/*
 * Gathers what a frame shows into a flat list of elements and writes that list as JSON. World
 * texts are placed through the main camera and listed first, then the canvases' graphics follow as
 * visitUi reports them, so that the list runs from back to front. Both paths use the backend only
 * to measure text. The elements keep plain pointers to scene objects, so a tree's pointers are
 * good only while those objects live.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDraw.h"

namespace dj::ui {

namespace {

// The part two rectangles share, with a size of zero where they do not meet.
PixelRect cut(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

PixelRect pixelsOf(const Rect& r) {
    return {r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y};
}

// The smallest rectangle around both, gaps included: spans 0 to 10 and 20 to 25 unite to x 0,
// width 25.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// World texts are found as a flat list, not by walking down the tree, so a parent on its way out
// has to be looked for from below.
bool destroyedWithParents(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->isBeingDestroyed()) return true;
    return false;
}

// The button whose face `graphic` is, if it is one.
const Button* buttonOf(const SceneObject& object, const Graphic& graphic) {
    // Only a button on the graphic's own object counts. A graphic that is the target of a button
    // elsewhere is listed as an image or a panel.
    const auto* button = object.getComponent<Button>();
    if (!button || !button->isActiveAndEnabled() || button->target() != &graphic) return nullptr;
    return button;
}

void addCanvasElement(const SeenGraphic& seen, RenderBackend& measurer, UiTree& tree) {
    UiTreeElement e;
    e.object = &seen.object;
    e.name = seen.object.name();
    if (const auto* text = dynamic_cast<const Text*>(&seen.graphic)) {
        // Texts are judged by what is drawn, after layout, so both the string and the rectangle
        // can differ from the component's own.
        const Text::Drawn drawn = text->drawn(measurer, seen.state);
        if (drawn.text.empty()) return;
        e.kind = UiTreeElement::Kind::Text;
        e.text = drawn.text;
        e.rect = drawn.block;
        e.fontPx = drawn.style.pixelSize;
    } else {
        const Color tint = multiply(seen.graphic.color, seen.state.tint);
        // A graphic that is fully transparent once its own alpha and the button's tint are
        // multiplied leaves no element, nor does one without area.
        if (tint.a <= 0.0f || seen.state.rect.w <= 0.0f || seen.state.rect.h <= 0.0f) return;
        e.rect = seen.state.rect;
        if (const Button* button = buttonOf(seen.object, seen.graphic)) {
            e.kind = UiTreeElement::Kind::Button;
            e.interactive = button->interactable;
        } else {
            const auto* image = dynamic_cast<const Image*>(&seen.graphic);
            e.kind =
                image && !image->sprite.empty() ? UiTreeElement::Kind::Image : UiTreeElement::Kind::Panel;
        }
    }
    const PixelRect shown = cut(e.rect, seen.clip);
    if (shown.w <= 0.0f || shown.h <= 0.0f) return;
    // The rectangle is replaced only if the clip took something off: x 0, width 100 under a clip
    // from 20 to 220 becomes x 20, width 80.
    if (shown.w < e.rect.w || shown.h < e.rect.h) e.rect = shown;
    tree.elements.push_back(std::move(e));
}

void addWorldTexts(World& world, const Camera& camera, RenderBackend& measurer, UiTree& tree) {
    const Rect viewport = world.screen().column();
    for (TextMesh* mesh : world.findComponents<TextMesh>()) {
        const SceneObject& object = mesh->sceneObject();
        if (!mesh->enabled() || !object.activeInHierarchy() || destroyedWithParents(object)) continue;
        TextStyle style;
        Vec2 anchor;
        // Fills in `style` and `anchor`, which are used below only when it succeeds.
        if (!SceneRenderer::placeText(*mesh, camera, viewport, style, anchor)) continue;
        const Vec2 measured = measurer.measureText(mesh->text, style);
        // The text is measured at the style's pixel size, so the style's scale is applied
        // afterwards, here and to fontPx below.
        const Vec2 size{measured.x * style.scale.x, measured.y * style.scale.y};
        // Centred on the anchor both ways, then moved sideways for the other alignments. With the
        // anchor at x 100 and a width of 40, the left edge is at 80 when centred, 100 when
        // left-aligned and 60 when right-aligned.
        PixelRect rect = PixelRect::centered(anchor, size);
        if (style.align == TextAlign::Left) rect.x = anchor.x;
        if (style.align == TextAlign::Right) rect.x = anchor.x - size.x;
        UiTreeElement e;
        e.object = &object;
        e.name = object.name();
        e.kind = UiTreeElement::Kind::Text;
        e.text = mesh->text;
        e.rect = rect;
        e.fontPx = style.pixelSize * style.scale.y;
        e.world = true;
        tree.elements.push_back(std::move(e));
    }
}

void appendString(std::string& out, std::string_view s) {
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendNumber(std::string& out, float v) {
    char buffer[32];
    // Rounded before printing so that halves go away from zero: 2.25 becomes 22.5, then 23, and
    // prints as 2.3, where the format alone would commonly give 2.2.
    std::snprintf(buffer, sizeof buffer, "%.1f", std::round(v * 10.0f) / 10.0f);
    out += buffer;
}

void appendRect(std::string& out, const PixelRect& r) {
    out += '[';
    appendNumber(out, r.x);
    out += ", ";
    appendNumber(out, r.y);
    out += ", ";
    appendNumber(out, r.w);
    out += ", ";
    appendNumber(out, r.h);
    out += ']';
}

}  // namespace

std::optional<PixelRect> drawnRect(World& world, const SceneObject& object) {
    const Camera* camera = SceneRenderer::mainCamera(world);
    if (!camera) return std::nullopt;
    const Rect viewport = world.screen().column();
    // Starts empty rather than as a zero rectangle, which would stretch the union to the screen's
    // corner.
    std::optional<PixelRect> united;
    // A lambda cannot call itself by name, so it is passed to itself as `self`. It checks only
    // each object's own flag, since the parents of the starting object are checked once before the
    // first call.
    const auto visit = [&](const auto& self, const SceneObject& o) -> void {
        if (!o.activeSelf()) return;
        if (const auto* sprite = o.getComponent<SpriteRenderer>(); sprite && sprite->enabled()) {
            PixelRect rect;
            DrawStyle style;
            if (SceneRenderer::placeSprite(*sprite, *camera, viewport, rect, style))
                united = united ? unite(*united, rect) : rect;
        }
        for (const SceneObject* child : o.children()) self(self, *child);
    };
    if (object.activeInHierarchy()) visit(visit, object);
    return united;
}

const char* kindName(UiTreeElement::Kind kind) {
    switch (kind) {
        case UiTreeElement::Kind::Text:
            return "text";
        case UiTreeElement::Kind::Button:
            return "button";
        case UiTreeElement::Kind::Image:
            return "image";
        case UiTreeElement::Kind::Panel:
            // Leaves the switch for the return below, which also answers for a value outside the
            // enum.
            break;
    }
    return "panel";
}

UiTree collectUiTree(World& world, RenderBackend& measurer, const SceneObject* player) {
    UiTree tree;
    tree.screen = world.screen().size();
    tree.column = pixelsOf(world.screen().column());
    tree.safeArea = pixelsOf(world.screen().safeArea());
    // Without a main camera the world texts are left out, but the canvases are still listed.
    if (const Camera* camera = SceneRenderer::mainCamera(world))
        addWorldTexts(world, *camera, measurer, tree);
    if (player) tree.player = drawnRect(world, *player);
    visitUi(world, [&](const SeenGraphic& seen) { addCanvasElement(seen, measurer, tree); });
    return tree;
}

// Writes the keys in a fixed order, with null for a missing player, text or font size, so that
// each element has the same keys. Names and texts go through appendString, as they may hold quotes
// or line breaks.
std::string toJson(const UiTree& tree) {
    std::string out = "{\"screen\": [";
    appendNumber(out, tree.screen.x);
    out += ", ";
    appendNumber(out, tree.screen.y);
    out += "],\n \"column\": ";
    appendRect(out, tree.column);
    out += ",\n \"safeArea\": ";
    appendRect(out, tree.safeArea);
    out += ",\n \"player\": ";
    if (tree.player)
        appendRect(out, *tree.player);
    else
        out += "null";
    out += ",\n \"elements\": [";
    for (std::size_t i = 0; i < tree.elements.size(); ++i) {
        const UiTreeElement& e = tree.elements[i];
        // The comma goes before each element but the first, so none trails at the end and an empty
        // list is still valid JSON.
        out += i ? ",\n  {" : "\n  {";
        out += "\"name\": ";
        appendString(out, e.name);
        out += ", \"kind\": \"";
        out += kindName(e.kind);
        out += "\", \"text\": ";
        if (e.text)
            appendString(out, *e.text);
        else
            out += "null";
        out += ", \"rect\": ";
        appendRect(out, e.rect);
        out += ", \"fontPx\": ";
        if (e.fontPx)
            appendNumber(out, *e.fontPx);
        else
            out += "null";
        out += e.interactive ? ", \"interactive\": true" : ", \"interactive\": false";
        out += e.world ? ", \"world\": true}" : ", \"world\": false}";
    }
    out += "\n ]}\n";
    return out;
}

}  // namespace dj::ui
