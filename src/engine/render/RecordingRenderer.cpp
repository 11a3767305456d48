/*
 * Stands in for a real backend by appending a Call for each clear, draw and clip, and by giving
 * out texture handles with no pixels behind them. beginFrame starts the list afresh, so calls_
 * covers one frame, while textures_ only grows and its handles stay valid from frame to frame.
 * Text sizes come from a formula and depend on no installed font.
 */
#include "engine/render/RecordingRenderer.h"

#include <algorithm>

namespace dj {

namespace {
// Code points of one line, counting UTF-8 lead bytes only.
float codePoints(std::string_view line) {
    // Continuation bytes have the form 10xxxxxx and are passed over: the two bytes C3 A9 count as
    // one character.
    return static_cast<float>(std::count_if(
        line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}
}  // namespace

void RecordingRenderer::beginFrame(Color clear) {
    calls_.clear();
    calls_.push_back(
        {"clear", "", {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)}, clear, {}, {}});
}

TextureHandle RecordingRenderer::texture(std::string_view name, int pixelWidth, int pixelHeight) {
    const Vec2 size{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    // A name at another size is another texture with its own handle. Index + 1 keeps 0 free for
    // kNoTexture.
    for (std::size_t i = 0; i < textures_.size(); ++i)
        if (textures_[i].name == name && textures_[i].size == size) return static_cast<TextureHandle>(i + 1);
    textures_.push_back(
        {std::string(name), {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)}});
    return static_cast<TextureHandle>(textures_.size());
}

TextureHandle RecordingRenderer::createTexture(std::string_view name, int width, int height,
                                               const std::vector<std::uint8_t>&) {
    // The pixels are not looked at, so the same name and size give the earlier handle even if the
    // image differs.
    return texture(name, width, height);
}

Vec2 RecordingRenderer::textureSize(TextureHandle texture) const {
    if (texture == kNoTexture || texture > textures_.size()) return {};
    return textures_[texture - 1].size;
}

void RecordingRenderer::drawTexture(TextureHandle texture, const PixelRect& dst, const DrawStyle& style) {
    // An unknown handle is still recorded, with an empty name.
    const std::string name =
        texture && texture <= textures_.size() ? textures_[texture - 1].name : std::string();
    calls_.push_back({"texture", name, dst, style.tint, style, {}});
}

void RecordingRenderer::drawTextureRegion(TextureHandle texture, const PixelRect&, const PixelRect& dst,
                                          const DrawStyle& style) {
    // Recorded as "texture" like a whole one; the source rectangle is not kept.
    drawTexture(texture, dst, style);
}

void RecordingRenderer::fillRect(const PixelRect& rect, Color color) {
    calls_.push_back({"fill", "", rect, color, {}, {}});
}

void RecordingRenderer::fillRoundedRect(const PixelRect& rect, float, Color color) {
    calls_.push_back({"rounded", "", rect, color, {}, {}});
}

Vec2 RecordingRenderer::measureText(std::string_view text, const TextStyle& style) {
    float widest = 0.0f;
    float lines = 0.0f;
    // Running up to and including text.size() makes empty text one line and lets a trailing '\n'
    // add one. At pixelSize 10, "ab\nabcd" has a widest line of 4 and 2 lines: 20 by 24 pixels.
    // wrapWidth plays no part.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, codePoints(text.substr(start, end - start)));
        start = end + 1;
    }
    return {widest * 0.5f * style.pixelSize, lines * 1.2f * style.pixelSize};
}

void RecordingRenderer::drawText(std::string_view text, Vec2 anchor, const TextStyle& style) {
    // The rectangle includes the style's scale but not its rotation. For a width of 20 at anchor x
    // 100, left is 100, 90 or 80 for left, centre and right alignment.
    const Vec2 size = scaled(measureText(text, style), style.scale);
    float left = anchor.x - size.x * 0.5f;
    if (style.align == TextAlign::Left) left = anchor.x;
    if (style.align == TextAlign::Right) left = anchor.x - size.x;
    calls_.push_back({"text",
                      std::string(text),
                      {left, anchor.y - size.y * 0.5f, size.x, size.y},
                      style.color,
                      {},
                      style});
}

void RecordingRenderer::pushClip(const PixelRect& rect) {
    calls_.push_back({"clip", "", rect, {}, {}, {}});
}

void RecordingRenderer::popClip() {
    calls_.push_back({"unclip", "", {}, {}, {}, {}});
}

// Returns copies, so the result survives the next beginFrame.
std::vector<RecordingRenderer::Call> RecordingRenderer::callsOf(std::string_view op) const {
    std::vector<Call> found;
    for (const auto& call : calls_)
        if (call.op == op) found.push_back(call);
    return found;
}

}  // namespace dj
