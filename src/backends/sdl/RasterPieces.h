#pragma once

#include <SDL.h>

#include <vector>

#include "backends/sdl/SdlSurface.h"

namespace dj {

// Part of a raster, in the raster's pixels, with its own surface.
struct RasterPiece {
    SDL_Rect area{};
    SurfacePtr surface;
    bool opaque = false;  // every pixel of it
};

// A raster as the pieces that show of it. Most art is one piece, the whole
// raster. A large one that is mostly empty (a layer of scattered clouds the
// size of the screen) keeps only its runs of 64-pixel tiles that have a pixel
// to show: a fraction of the memory, and nothing to blend where nothing is.
struct PiecedRaster {
    int width = 0;  // of the whole raster; 0 when there is none
    int height = 0;
    std::vector<RasterPiece> pieces;

    explicit operator bool() const { return width > 0; }
    std::size_t bytes() const;
};

inline constexpr int kRasterTile = 64;

// Cuts `raster` (ARGB8888) into the pieces that show: the whole surface, kept
// as it is, unless the raster is large and at most half of its tiles show.
PiecedRaster cutIntoPieces(SurfacePtr raster);

}  // namespace dj
