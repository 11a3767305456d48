#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/sdl/SdlSurface.h"
#include "engine/render/FontCatalog.h"
#include "engine/render/RenderBackend.h"

namespace dj {

class Log;

// Text for an SDL renderer through SDL_ttf: fonts by role from a FontCatalog,
// each text rasterised once (white, tinted when drawn) and kept while it is in
// use. A role with no font logs one error and its text is not drawn; a font
// file that is empty or no font is reported in the log and skipped.
class SdlText {
  public:
    struct Block {
        TexturePtr fill;
        TexturePtr outline;  // null without an outline
        int width = 0;       // of the fill
        int height = 0;
        int outlinePixels = 0;
        std::uint64_t lastUsed = 0;
    };

    SdlText(SDL_Renderer* renderer, FontCatalog catalog);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    void setLog(Log* log) { log_ = log; }
    // The rasterised block of this text, or null when there is no font for it.
    const Block* block(std::string_view text, const TextStyle& style);
    // The size block() would have, without rasterising a single line (layouts
    // measure many candidate lines that are never drawn).
    Vec2 measure(std::string_view text, const TextStyle& style);
    // Forgets blocks unused for a while.
    void endFrame();
    bool hasFont(std::string_view role);

  private:
    struct FontFile {
        std::string path;
        std::vector<char> bytes;  // SDL_ttf reads from these for the font's life
    };
    struct FontKey {
        const FontFile* file;
        int pixels;
        int outline;
        auto operator<=>(const FontKey&) const = default;
    };
    const std::vector<FontFile*>& filesOf(std::string_view role);
    FontFile* loadFile(const std::string& path);
    void logError(const std::string& message);
    TTF_Font* font(const FontFile& file, int pixels, int outline);
    const FontFile* pickFile(const std::vector<FontFile*>& files, std::string_view text, int pixels);
    SurfacePtr renderSurface(TTF_Font* font, std::string_view text, int wrap, TextAlign align);
    static std::string keyOf(std::string_view text, const TextStyle& style, int pixels, int outline,
                             int wrap);

    struct Measured {
        Vec2 size;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* renderer_;
    FontCatalog catalog_;
    Log* log_ = nullptr;
    std::vector<std::unique_ptr<FontFile>> files_;
    std::vector<std::string> unusable_;  // files already reported
    std::map<std::string, std::vector<FontFile*>, std::less<>> roles_;
    std::map<FontKey, TTF_Font*> fonts_;
    std::unordered_map<std::string, Block> blocks_;
    std::unordered_map<std::string, Measured> measured_;
    std::uint64_t frame_ = 0;
    bool ttfReady_ = false;
};

}  // namespace dj
