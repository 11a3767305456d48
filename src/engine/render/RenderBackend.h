#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextAlign.h"

namespace dj {

class Log;

// A rectangle of the render target in pixels: origin top left, y down.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool overlaps(const PixelRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    static PixelRect centered(Vec2 c, Vec2 size) {
        return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
    constexpr bool operator==(const PixelRect&) const = default;
};

// A texture of the backend; 0 is no texture.
using TextureHandle = std::uint32_t;
inline constexpr TextureHandle kNoTexture = 0;

// How a texture or a shape is drawn.
struct DrawStyle {
    Color tint;             // multiplies the texture's colour and alpha
    float rotation = 0.0f;  // degrees about the rectangle's centre, counter-clockwise on screen
    bool flipX = false;     // mirror left to right (before the rotation)
    bool flipY = false;
    bool grayscale = false;  // luminance only: the look of a locked item
};

// How text is drawn. Fonts go by role ("title": rounded, for headings and big
// numbers; "body": plain, for everything else), never by file.
struct TextStyle {
    std::string font = "body";
    float pixelSize = 32.0f;  // em height in pixels
    Color color;
    TextAlign align = TextAlign::Center;  // of each line to the anchor
    float outline = 0.0f;                 // outline thickness in pixels; 0: none
    Color outlineColor = Color::rgb(0x000000);
    Vec2 shadowOffset;  // pixels, y down; zero: no shadow
    Color shadowColor = Color::rgb(0x000000, 0.45f);
    float wrapWidth = 0.0f;  // break lines longer than this; 0: only at '\n'
    float rotation = 0.0f;   // degrees about the anchor, counter-clockwise
    // The block made at pixelSize and drawn this much larger, about the
    // anchor: a size that changes every frame (a pop) makes no new block.
    Vec2 scale{1.0f, 1.0f};
};

// A drawing at a size in pixels, as drawSprite asks for it, and the turn it
// is drawn at (degrees, counter-clockwise).
struct ArtSize {
    std::string name;
    int width = 0;
    int height = 0;
    float rotation = 0.0f;
    bool operator==(const ArtSize&) const = default;
};

// An image read back from the target, 8-bit RGBA (opaque), row by row from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Color pixel(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
        return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
    }
};

// Where the scene and the UI draw. One interface, several backends: the window's
// renderer, a software renderer into memory for headless runs, and a recorder for
// tests. Everything is in pixels of the target; nothing here knows of SDL.
//
// A frame is beginFrame, draw calls in back-to-front order, then endFrame, which
// shows it. capture and savePng read what has been drawn so far, so call them
// before endFrame.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // Size of the target in pixels (it follows a resized window).
    virtual int width() const = 0;
    virtual int height() const = 0;
    Vec2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }

    virtual void beginFrame(Color clear) = 0;
    virtual void endFrame() = 0;

    // ---- textures
    // The texture of sprite `name`: the art file assets/art/<name>.svg (or art
    // defined with defineSvg), rasterised once for about this pixel size and
    // cached. A name without art gives a magenta placeholder and one logged error.
    // The empty name is a plain white square, for flat shapes tinted by colour.
    virtual TextureHandle texture(std::string_view name, int pixelWidth, int pixelHeight) = 0;
    // Art drawn by code: SVG text that `texture(name, ...)` rasterises from now on.
    virtual void defineSvg(std::string_view name, std::string svg) = 0;
    // A texture from RGBA pixels (8 bits each, rows from the top), under a name.
    virtual TextureHandle createTexture(std::string_view name, int width, int height,
                                        const std::vector<std::uint8_t>& rgba) = 0;
    virtual bool hasArt(std::string_view name) const = 0;
    // Size in pixels of a texture's image; zero for kNoTexture.
    virtual Vec2 textureSize(TextureHandle texture) const = 0;

    virtual void drawTexture(TextureHandle texture, const PixelRect& dst, const DrawStyle& style = {}) = 0;
    // A part of the texture (in its own pixels) into dst, for sheets and nine-slices.
    virtual void drawTextureRegion(TextureHandle texture, const PixelRect& src, const PixelRect& dst,
                                   const DrawStyle& style = {}) = 0;
    // The sprite `name` rasterised to fit dst. A backend may draw turned art
    // from a raster made turned.
    virtual void drawSprite(std::string_view name, const PixelRect& dst, const DrawStyle& style = {}) {
        drawTexture(texture(name, rasterSize(dst.w), rasterSize(dst.h)), dst, style);
    }
    // The drawing fillRoundedRect takes its corners from, a white disc named
    // "#circle", at the size it is drawn for a radius of r pixels: the
    // rectangle in whole pixels, the radius at most half its shorter side.
    static ArtSize roundedCorners(const PixelRect& rect, float radius) {
        const float w = std::round(rect.x + rect.w) - std::round(rect.x);
        const float h = std::round(rect.y + rect.h) - std::round(rect.y);
        const int r = static_cast<int>(std::floor(std::clamp(radius, 0.0f, std::min(w, h) * 0.5f)));
        if (r < 1) return {};
        return {"#circle", 2 * r, 2 * r};
    }
    // The raster size drawSprite asks for to fill `pixels`.
    static int rasterSize(float pixels) { return pixels < 1.0f ? 1 : static_cast<int>(pixels + 0.999f); }

    // ---- preparation
    // Rasterises drawings at these sizes ahead of drawing them, so that
    // drawSprite finds them ready: before it returns with `wait`, otherwise in
    // the background where the backend can (a drawing asked for before it is
    // ready is waited for then). Sizes ready already cost nothing.
    virtual void prepareArt(const std::vector<ArtSize>& sizes, bool wait) {
        (void)sizes;
        (void)wait;
    }
    // Art about to be drawn (coming into view): made in the background where
    // the backend can, as no plan asked for it; nothing waits for it.
    virtual void prepareSoon(const std::vector<ArtSize>& sizes) { (void)sizes; }
    // How many are still being prepared in the background.
    virtual int artInPreparation() const { return 0; }
    // Whether drawSprite would find this drawing at this size and turn ready
    // (or has nothing to make for it).
    virtual bool artReady(std::string_view name, int width, int height, float rotation = 0.0f) {
        (void)name;
        (void)width;
        (void)height;
        (void)rotation;
        return true;
    }

    // ---- shapes
    virtual void fillRect(const PixelRect& rect, Color color) = 0;
    // An anti-aliased rectangle with round corners of `radius` pixels.
    virtual void fillRoundedRect(const PixelRect& rect, float radius, Color color) = 0;

    // ---- text (UTF-8)
    // Size of the text block in pixels, as drawText would draw it (without
    // outline and shadow).
    virtual Vec2 measureText(std::string_view text, const TextStyle& style) = 0;
    // Draws text with its block vertically centred on `anchor`; horizontally the
    // anchor is the block's left edge, centre or right edge by style.align.
    virtual void drawText(std::string_view text, Vec2 anchor, const TextStyle& style) = 0;

    // ---- clipping, for scroll views; nested clips intersect
    virtual void pushClip(const PixelRect& rect) = 0;
    virtual void popClip() = 0;

    // ---- reading back
    virtual Image capture() = 0;
    // Writes the target as a PNG; false (and a logged error) if it cannot.
    virtual bool savePng(const std::string& path) = 0;

    // Where errors go (missing art, missing fonts); none: standard error.
    virtual void setLog(Log* log) = 0;
};

}  // namespace dj
