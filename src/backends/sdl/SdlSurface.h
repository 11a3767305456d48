#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderBackend.h"

namespace dj {

// A surface made over another's pixels (inPlaceAs) holds that one in its
// userdata, and frees it after itself.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const {
        auto* owner = surface ? static_cast<SDL_Surface*>(surface->userdata) : nullptr;
        SDL_FreeSurface(surface);
        if (owner) SDL_FreeSurface(owner);
    }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// Every surface the backend keeps is ARGB8888, the software target's format, so
// that blits take SDL's fast paths.
inline constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_ARGB8888;

SurfacePtr makeSurface(int width, int height);
// Converts (and frees) a surface of any format; null stays null.
SurfacePtr toSurfaceFormat(SDL_Surface* surface);
// SVG text rasterised, anti-aliased, to exactly width x height pixels; null if
// the text is not SVG.
SurfacePtr rasterizeSvg(std::string_view svg, int width, int height);
// The same art turned `degrees` counter-clockwise about its centre, in the
// smallest upright box that holds it (turnedSize); null if the text is not SVG.
SurfacePtr rasterizeSvgTurned(std::string_view svg, int width, int height, int degrees);
// The box that holds a width x height rectangle turned by `degrees`.
void turnedSize(int width, int height, int degrees, int& boxWidth, int& boxHeight);
// Writes an image as a PNG; false, with SDL_image's error in `error`, if it cannot.
bool writePng(const Image& image, const std::string& path, std::string& error);
// Replaces each pixel's colour by its luminance, keeping its alpha.
void makeGrayscale(SDL_Surface& surface);

}  // namespace dj
