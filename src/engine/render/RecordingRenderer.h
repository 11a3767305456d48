#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace dj {

// A backend that draws nothing and writes down each call, for tests of what is
// drawn, where and in which order. Text measures as a fixed-pitch font: each
// character (code point) is 0.5 em wide, each line 1.2 em high.
class RecordingRenderer : public RenderBackend {
  public:
    struct Call {
        std::string op;    // "texture", "fill", "rounded", "text", "clip", "unclip"
        std::string name;  // sprite name or text
        PixelRect rect;    // destination (for text: the block as measured)
        Color color;       // tint, fill or text colour
        DrawStyle style;
        TextStyle text;
    };

    RecordingRenderer(int width = 540, int height = 960) : width_(width), height_(height) {}
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void beginFrame(Color clear) override;
    void endFrame() override {}

    TextureHandle texture(std::string_view name, int pixelWidth, int pixelHeight) override;
    void defineSvg(std::string_view name, std::string svg) override {
        svgs_[std::string(name)] = std::move(svg);
    }
    TextureHandle createTexture(std::string_view name, int width, int height,
                                const std::vector<std::uint8_t>& rgba) override;
    bool hasArt(std::string_view name) const override { return svgs_.count(std::string(name)) > 0; }
    Vec2 textureSize(TextureHandle texture) const override;
    void drawTexture(TextureHandle texture, const PixelRect& dst, const DrawStyle& style = {}) override;
    void drawTextureRegion(TextureHandle texture, const PixelRect& src, const PixelRect& dst,
                           const DrawStyle& style = {}) override;
    void fillRect(const PixelRect& rect, Color color) override;
    void fillRoundedRect(const PixelRect& rect, float radius, Color color) override;
    Vec2 measureText(std::string_view text, const TextStyle& style) override;
    void drawText(std::string_view text, Vec2 anchor, const TextStyle& style) override;
    void pushClip(const PixelRect& rect) override;
    void popClip() override;
    Image capture() override { return {width_, height_, {}}; }
    bool savePng(const std::string&) override { return false; }
    void setLog(Log*) override {}

    const std::vector<Call>& calls() const { return calls_; }
    // The calls of one kind, in order.
    std::vector<Call> callsOf(std::string_view op) const;
    void clear() { calls_.clear(); }

  private:
    struct Texture {
        std::string name;
        Vec2 size;
    };
    int width_;
    int height_;
    std::vector<Call> calls_;
    std::vector<Texture> textures_;  // handle = index + 1
    std::map<std::string, std::string> svgs_;
};

}  // namespace dj
