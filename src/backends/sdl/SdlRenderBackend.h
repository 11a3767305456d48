#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/RasterPieces.h"
#include "backends/sdl/RasterWorkers.h"
#include "backends/sdl/SdlSurface.h"
#include "backends/sdl/SdlText.h"
#include "engine/render/FontCatalog.h"
#include "engine/render/RenderBackend.h"

namespace dj {

// RenderBackend over an SDL renderer: the window's (accelerated where the
// system has it) or SDL's software renderer drawing into a memory surface.
// Art is SVG from `artFolder`, rasterised at the size asked for and kept: a
// raster serves every size from a quarter below its own to 6% above on each
// axis, so art drawn at changing sizes (a squash, a pop) needs one raster at
// the largest size, which prepareArt makes when it is given all the sizes.
// Rasters that a plan asked for (prepareArt without waiting) go only once
// they are unused for a while and take more memory than the budget (four
// screens of pixels), and never a drawing's last unless it is larger than
// half a screen (a ground the climb has left behind); others go once unused for
// a while (a screen that has gone). Art coming into view (prepareSoon) is
// made on the side, unplanned.
// Art drawn turned is rasterised turned (in steps of 2 degrees), so that
// drawing it is a plain copy. Art can be prepared ahead on threads of its
// own (prepareArt); a sprite asked for at a size or turn that has no raster
// yet is drawn from the art's nearest raster, scaled or turned by SDL, while
// those threads make the right one, so only art with no raster at all is
// made on the drawing thread. Large art that is mostly empty keeps only the
// pieces that show (RasterPieces.h). Text goes through SdlText.
class SdlRenderBackend : public RenderBackend {
  public:
    struct Settings {
        std::string artFolder = "assets/art";
        FontCatalog fonts;
        Log* log = nullptr;

        // The art and the font table of an assets folder; `fonts` where the
        // folder has no table.
        static Settings fromAssets(const std::string& assetsDir, FontCatalog fonts, Log* log) {
            return {assetsDir + "/art", FontCatalog::load(assetsDir + "/fonts/fonts.conf", std::move(fonts)),
                    log};
        }
    };

    // The window's renderer; null (with SDL's error) if none can be made.
    static std::unique_ptr<SdlRenderBackend> forWindow(SDL_Window* window, bool vsync, Settings settings);
    // A software renderer into a width x height memory surface.
    static std::unique_ptr<SdlRenderBackend> offscreen(int width, int height, Settings settings);
    ~SdlRenderBackend() override;

    int width() const override;
    int height() const override;
    void beginFrame(Color clear) override;
    void endFrame() override;

    TextureHandle texture(std::string_view name, int pixelWidth, int pixelHeight) override;
    void defineSvg(std::string_view name, std::string svg) override;
    TextureHandle createTexture(std::string_view name, int width, int height,
                                const std::vector<std::uint8_t>& rgba) override;
    bool hasArt(std::string_view name) const override;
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
    Image capture() override;
    bool savePng(const std::string& path) override;
    void setLog(Log* log) override;
    void prepareArt(const std::vector<ArtSize>& sizes, bool wait) override;
    void prepareSoon(const std::vector<ArtSize>& sizes) override;
    int artInPreparation() const override { return pendingCount_; }
    bool artReady(std::string_view name, int width, int height, float rotation = 0.0f) override;
    void drawSprite(std::string_view name, const PixelRect& dst, const DrawStyle& style = {}) override;

    SDL_Renderer* renderer() const { return renderer_; }
    bool accelerated() const;
    bool vsync() const;  // presenting waits for the display
    // Rasterisations of art so far, for the benchmark and tests of the cache:
    // all of them, and those made ahead by prepareArt.
    int rasterCount() const { return rasterCount_; }
    int preparedCount() const { return preparedCount_; }
    // The memory the kept rasters take.
    std::size_t rasterBytes() const { return rasterBytes_; }
    // The memory rasters may take before unused ones go.
    void setRasterBudget(std::size_t bytes) { rasterBudget_ = bytes; }

  private:
    SdlRenderBackend(SDL_Renderer* renderer, SurfacePtr target, Settings settings);

    struct Raster {
        int width = 0;  // of the art, before it is turned
        int height = 0;
        TextureHandle handle = kNoTexture;
        std::uint64_t lastUsed = 0;
        bool pinned = false;   // made from pixels: never dropped
        int degrees = 0;       // turned this much, counter-clockwise
        bool planned = false;  // asked for by a plan (prepareArt without waiting): kept within the budget
    };
    struct Pending {
        int width = 0;
        int height = 0;
        int degrees = 0;
        std::shared_ptr<RasterWorkers::Job> job;
        bool planned = false;
    };
    struct Art {
        std::shared_ptr<const std::string> svg;  // null: not loaded (yet), or given as pixels
        bool looked = false;                     // the file was looked for
        bool missing = false;
        std::vector<Raster> rasters;
        std::vector<Pending> pending;  // being rasterised by the workers
    };
    // A texture is drawn from its pieces: one that covers it for most, the
    // parts that show for art cut into pieces (RasterPieces.h).
    struct Piece {
        SDL_Rect area{};  // in the texture's pixels
        TexturePtr color;
        TexturePtr gray;      // made when first drawn in grayscale
        SurfacePtr source;    // for textures made from pixels (to make gray from), and on a software target
        bool opaque = false;  // every pixel: drawn unturned and untinted, it needs no blending
    };
    struct Texture {
        std::vector<Piece> pieces;
        std::string art;  // the art it was rasterised from (for gray)
        int width = 0;    // 0: a freed slot
        int height = 0;
        std::size_t bytes = 0;
    };

    Art& art(std::string_view name);
    Raster* servingRaster(Art& entry, int width, int height, int degrees);
    // The serving raster, marked used this frame.
    Raster* usedRaster(Art& entry, int width, int height, int degrees);
    Pending* servingPending(Art& entry, int width, int height, int degrees);
    // The raster of art `name` for this size and turn, made now if need be;
    // null when there is none (missing art, pixels turned).
    Raster* raster(std::string_view name, int width, int height, int degrees);
    // The raster for this size and turn when there is one; else the nearest
    // of the art's others stands in while the workers make it. Made now only
    // when the art has no raster at all.
    Raster* rasterOrStandIn(std::string_view name, int width, int height, int degrees);
    Raster* nearestRaster(Art& entry, int width, int height, int degrees);
    void submit(Art& entry, int width, int height, int degrees, bool planned);
    void makeWorkers();
    Raster* adopt(std::string_view name, Art& entry, std::size_t pending);
    Raster* keepRaster(std::string_view name, Art& entry, PiecedRaster raster, int width, int height,
                       int degrees);
    void adoptFinished();
    void dropArt(Art& entry);
    void freeRaster(const Raster& r);  // its texture and its bytes; the caller drops the entry
    // The art of `size` if there is any to make, with the size and turn a
    // raster of it is made at.
    Art* makeable(const ArtSize& size, int& width, int& height, int& degrees);
    void keepWithinBudget();
    std::size_t bytesOf(const Raster& r) const { return textures_[r.handle - 1].bytes; }
    TextureHandle addTexture(PiecedRaster raster, std::string artName, bool keepSource);
    TextureHandle placeholder();
    TextureHandle whiteSquare();
    SDL_Texture* sdlTexture(Texture& texture, Piece& piece, bool grayscale);
    void makeGray(Texture& texture);
    void copyStraight(SDL_Texture* texture, SDL_Rect from, const PixelRect& dst);
    void drawPiece(Texture& texture, Piece& piece, const SDL_Rect* src, const PixelRect& dst,
                   const DrawStyle& style, const SDL_FPoint* pivot);
    void drawTexturePart(TextureHandle handle, const SDL_Rect* src, const PixelRect& dst,
                         const DrawStyle& style);
    void blendRect(const PixelRect& rect, Color color);
    bool blendFaded(const Piece& piece, const SDL_Rect* src, const PixelRect& dst, const DrawStyle& style);
    void logError(const std::string& text);
    void applyClip();

    SDL_Renderer* renderer_;
    SurfacePtr target_;  // the software target; null for a window
    Settings settings_;
    SdlText text_;
    std::map<std::string, Art, std::less<>> art_;
    std::vector<Texture> textures_;  // handle = index + 1
    std::vector<TextureHandle> freeHandles_;
    std::vector<PixelRect> clips_;
    TextureHandle placeholder_ = kNoTexture;
    TextureHandle white_ = kNoTexture;
    std::uint64_t frame_ = 0;
    int viewWidth_ = 0;  // the target's size, taken as each frame begins
    int viewHeight_ = 0;
    int rasterCount_ = 0;
    int preparedCount_ = 0;
    int pendingCount_ = 0;
    std::size_t rasterBytes_ = 0;
    std::size_t rasterBudget_ = std::size_t{128} << 20;
    std::unique_ptr<RasterWorkers> workers_;  // made with the first preparation
};

}  // namespace dj
