/*
 * Turns the World into back-to-front draw calls on a RenderBackend. draw gathers the visible
 * sprites and texts in one list, sorts it, walks it once to get sprite art ready and again to
 * draw. The static place functions hold the geometry: they turn a component, its object's world
 * transform and its animation look into pixels and a style, or refuse what would not show. Both
 * walks go through placeSprite, so art is prepared at the size and turn it is then drawn at. The
 * lists are members refilled by each draw that has a camera, and the pointers in them are used
 * within that call only.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ScreenMapping.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"

namespace dj {

namespace {
// Destroyed this frame, itself or with a parent: gone before anyone sees it.
bool doomed(const SceneObject& object) {
    // Follows the whole parent chain, so a child goes with a destroyed parent whatever its own
    // flag says.
    for (const SceneObject* o = &object; o; o = o->parent())
        if (o->isBeingDestroyed()) return true;
    return false;
}

bool drawable(const Component& c) {
    return c.enabled() && !c.isDestroyed();
}

// Drawn this faint (an 8-bit alpha of 1 or less) a drawing changes no pixel
// by more than one level: a fade's last frames are not drawn at all.
constexpr float kUnseenAlpha = 1.5f / 255.0f;

// orthographicSize counts as half the view's height in world units: a viewport 1280 pixels high at
// size 5 gives 128 pixels per unit. The floor keeps a zero or negative size from dividing by zero
// or turning the result negative.
float pixelsPerUnitOf(const Camera& camera, const Rect& viewport) {
    return viewport.size().y / (2.0f * std::max(camera.orthographicSize, 1e-4f));
}

PixelRect pixelRectOf(const Rect& r) {
    return {r.min.x, r.min.y, r.max.x - r.min.x, r.max.y - r.min.y};
}
}  // namespace

// A tagged object without a Camera falls through to whichever Camera the World finds. The result
// can be null, which callers must test.
Camera* SceneRenderer::mainCamera(World& world) {
    if (SceneObject* tagged = world.findWithTag("MainCamera"))
        if (auto* camera = tagged->getComponent<Camera>()) return camera;
    return world.findComponent<Camera>();
}

Color SceneRenderer::clearColor(World& world) {
    const Camera* camera = mainCamera(world);
    return camera ? camera->background : Color::rgb(0x000000);
}

void SceneRenderer::draw(World& world, RenderBackend& target) {
    const Vec2 targetSize = target.size();
    lastDrawCount_ = 0;
    // The size goes in first, because the column is read from the same screen just after.
    world.screen().setSize(targetSize);
    const Rect viewport = world.screen().column();
    const bool columned = viewport.size().x < targetSize.x;
    Camera* camera = mainCamera(world);
    if (camera) {
        // The World's lists of both kinds; drawn by sorting order, and among
        // equals in the order of their objects, then of their components.
        items_.clear();
        const auto shown = [](const Component& c) {
            return drawable(c) && c.sceneObject().activeInHierarchy() && !doomed(c.sceneObject());
        };
        for (const Component* c : world.componentsOfType<SpriteRenderer>()) {
            const auto* sprite = static_cast<const SpriteRenderer*>(c);
            if (shown(*sprite)) items_.push_back({sprite->sortingOrder, sprite, sprite, nullptr});
        }
        for (const Component* c : world.componentsOfType<TextMesh>()) {
            const auto* text = static_cast<const TextMesh*>(c);
            if (shown(*text) && !text->text.empty())
                items_.push_back({text->sortingOrder, text, nullptr, text});
        }
        // std::sort does not keep equal elements in their order, so ties are settled explicitly;
        // otherwise overlapping drawings could swap places between frames.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.order != b.order) return a.order < b.order;
            const std::uint64_t objectA = a.component->sceneObject().sequence();
            const std::uint64_t objectB = b.component->sceneObject().sequence();
            if (objectA != objectB) return objectA < objectB;
            return a.component->attachOrder() < b.component->attachOrder();
        });
        PixelRect rect;
        DrawStyle style;
        missing_.clear();
        soon_.clear();
        // Within a view and a half above and below, and half a view to the
        // sides: what scrolls or drifts in is made before it shows.
        const Vec2 margin{viewport.size().x * 0.5f, viewport.size().y * 1.5f};
        // A viewport of 720 by 1280 pixels grows to 1440 by 5120 here.
        const Rect nearby{viewport.min - margin, viewport.max + margin};
        for (const Item& item : items_) {
            if (!item.sprite) continue;
            const bool seen = placeSprite(*item.sprite, *camera, viewport, rect, style);
            // A sprite outside the viewport gets a second try against the wider area. One too
            // small or too faint fails both and asks for no art.
            if (!seen && !placeSprite(*item.sprite, *camera, viewport, nearby, rect, style)) continue;
            // Rounded up as drawSprite's default does, 63.2 to 64, so the raster made ready is the
            // one asked for later.
            const int w = RenderBackend::rasterSize(rect.w), h = RenderBackend::rasterSize(rect.h);
            if (!target.artReady(item.sprite->sprite, w, h, style.rotation))
                (seen ? missing_ : soon_).push_back({item.sprite->sprite, w, h, style.rotation});
        }
        // Missing art is waited for in one batch before the first draw call; art for nearby
        // sprites is only requested.
        if (!missing_.empty()) target.prepareArt(missing_, true);
        if (!soon_.empty()) target.prepareSoon(soon_);
        // What lies beside the column is not the player's to see.
        if (columned) target.pushClip(pixelRectOf(viewport));
        // Sprites are placed again because rect and style hold just one at a time.
        for (const Item& item : items_) {
            if (item.sprite && placeSprite(*item.sprite, *camera, viewport, rect, style)) {
                target.drawSprite(item.sprite->sprite, rect, style);
                ++lastDrawCount_;
            }
            if (item.text) drawText(*item.text, target, *camera, viewport);
        }
        // The border lies outside the clip, so the clip has to be popped before it is drawn.
        if (columned) {
            target.popClip();
            drawBorder(*camera, viewport, target);
        }
    }
    // Runs without a camera too, so the overlay does not depend on one. The test matters because
    // calling an empty std::function throws.
    if (drawOverlay) drawOverlay(world, target);
}

void SceneRenderer::drawBorder(const Camera& camera, const Rect& viewport, RenderBackend& target) {
    if (camera.border.a < kUnseenAlpha) return;
    const Vec2 size = target.size();
    // With a column from 440 to 1160 in a target 1600 wide, both strips are 440 wide.
    target.fillRect({0.0f, 0.0f, viewport.min.x, size.y}, camera.border);
    target.fillRect({viewport.max.x, 0.0f, size.x - viewport.max.x, size.y}, camera.border);
}

bool SceneRenderer::placeSprite(const SpriteRenderer& sprite, const Camera& camera, const Rect& viewport,
                                PixelRect& rect, DrawStyle& style) {
    return placeSprite(sprite, camera, viewport, viewport, rect, style);
}

// The viewport sets scale and position while `within` only decides what is culled, so a sprite
// still out of view gets the size it would have in view. rect and style are written only when the
// result is true.
bool SceneRenderer::placeSprite(const SpriteRenderer& sprite, const Camera& camera, const Rect& viewport,
                                const Rect& within, PixelRect& rect, DrawStyle& style) {
    const float pixelsPerUnit = pixelsPerUnitOf(camera, viewport);
    const SceneObject& object = sprite.sceneObject();
    const Look& look = sprite.look;
    const Vec2 scale = scaled(object.lossyScale(), look.scale);
    // The sign of the scale mirrors and its magnitude sizes: 1 unit at scale -2 and 128 pixels per
    // unit is 256 pixels wide, flipped.
    const Vec2 signedSize = scaled(sprite.size, scale);
    const Vec2 size{std::abs(signedSize.x) * pixelsPerUnit, std::abs(signedSize.y) * pixelsPerUnit};
    const float alpha = sprite.color.a * look.tint.a * look.alpha;
    if (size.x < 0.5f || size.y < 0.5f || alpha < kUnseenAlpha) return false;
    const Vec2 centre = worldToWindow(camera, object.position() + look.offset, viewport);
    // A rotated sprite stays within the circle through its corners.
    const float reach = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
    if (centre.x + reach < within.min.x || centre.y + reach < within.min.y ||
        centre.x - reach > within.max.x || centre.y - reach > within.max.y)
        return false;
    style = DrawStyle{};
    style.tint = {sprite.color.r * look.tint.r, sprite.color.g * look.tint.g, sprite.color.b * look.tint.b,
                  alpha};
    style.rotation = object.rotation() + look.rotation;
    // True when exactly one of the two mirrors, so a flipped sprite under a negative scale shows
    // unflipped.
    style.flipX = sprite.flipX != (signedSize.x < 0.0f);
    style.flipY = sprite.flipY != (signedSize.y < 0.0f);
    rect = PixelRect::centered(centre, size);
    return true;
}

// Text takes its size from the object's vertical scale alone, and signs are dropped, so a negative
// scale does not mirror it. Its position is not tested: text off the viewport still goes to the
// backend and is counted.
bool SceneRenderer::placeText(const TextMesh& text, const Camera& camera, const Rect& viewport,
                              TextStyle& style, Vec2& anchor) {
    const SceneObject& object = text.sceneObject();
    const Look& look = text.look;
    const float pixelsPerUnit = pixelsPerUnitOf(camera, viewport);
    // The look's scale scales the drawn block, as it does a sprite.
    const float pixels = text.characterSize * std::abs(object.lossyScale().y) * pixelsPerUnit;
    const Vec2 lookScale{std::abs(look.scale.x), std::abs(look.scale.y)};
    const float alpha = text.color.a * look.tint.a * look.alpha;
    // Size is tested with and without the look's scale, so an enlarging look does not bring back
    // text under one pixel.
    if (text.text.empty() || pixels * lookScale.y < 1.0f || pixels < 1.0f || alpha < kUnseenAlpha)
        return false;
    style = TextStyle{};
    style.font = text.font;
    style.pixelSize = pixels;
    style.scale = lookScale;
    style.color = {text.color.r * look.tint.r, text.color.g * look.tint.g, text.color.b * look.tint.b, alpha};
    style.align = text.alignment;
    style.rotation = object.rotation() + look.rotation;
    if (text.outline) {
        // 8 percent of the text's height: 50 pixels give 4, while 5 pixels round to 0 and are
        // raised to 1.
        style.outline = std::max(1.0f, std::round(pixels * 0.08f));
        // Scaled by the text's alpha, so the outline fades together with the letters.
        style.outlineColor = Color{0.1f, 0.07f, 0.18f, 0.9f * alpha};
    }
    anchor = worldToWindow(camera, object.position() + look.offset, viewport);
    return true;
}

void SceneRenderer::drawText(const TextMesh& text, RenderBackend& target, const Camera& camera,
                             const Rect& viewport) {
    TextStyle style;
    Vec2 anchor;
    if (!placeText(text, camera, viewport, style, anchor)) return;
    target.drawText(text.text, anchor, style);
    ++lastDrawCount_;
}

}  // namespace dj
