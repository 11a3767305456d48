/*
 * Splits a large, mostly empty raster into smaller surfaces so that its transparent parts take no
 * memory. The raster is divided into a grid of tiles, each scanned for alpha, and the share of
 * showing tiles decides between keeping the surface and copying out runs of tiles. The tile
 * results are reused to mark each piece as opaque or not. Pixels are read and copied while the
 * surface is locked, and it is unlocked before ownership moves on.
 */
#include "backends/sdl/RasterPieces.h"

#include <algorithm>
#include <cstring>

namespace dj {

namespace {

// Below this a raster stays whole: cutting saves little and costs draws.
constexpr std::size_t kCutFromBytes = 512 * 1024;

const Uint32* rowOf(const SDL_Surface& s, int y) {
    // The pitch counts bytes and may exceed the width times 4, so the offset is added before the
    // cast to pixels.
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
}

struct Coverage {
    bool shows = false;  // some pixel has alpha
    bool opaque = true;  // every pixel is opaque
};

Coverage coverageOf(const SDL_Surface& s, const SDL_Rect& area) {
    Coverage c;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const Uint32* row = rowOf(s, y) + area.x;
        for (int x = 0; x < area.w; ++x) {
            const Uint32 alpha = row[x] >> 24;
            c.shows |= alpha != 0;
            c.opaque &= alpha == 0xff;
        }
        // Once a pixel shows and another is not opaque, further rows cannot change either flag.
        if (c.shows && !c.opaque) break;
    }
    return c;
}

SurfacePtr copyOf(const SDL_Surface& s, const SDL_Rect& area) {
    SurfacePtr piece = makeSurface(area.w, area.h);
    if (!piece) return nullptr;
    for (int y = 0; y < area.h; ++y)
        std::memcpy(static_cast<Uint8*>(piece->pixels) + y * piece->pitch, rowOf(s, area.y + y) + area.x,
                    static_cast<std::size_t>(area.w) * 4);
    return piece;
}

}  // namespace

std::size_t PiecedRaster::bytes() const {
    std::size_t total = 0;
    for (const RasterPiece& p : pieces) total += static_cast<std::size_t>(p.area.w) * p.area.h * 4;
    return total;
}

PiecedRaster cutIntoPieces(SurfacePtr raster) {
    PiecedRaster out;
    if (!raster) return out;
    out.width = raster->w;
    out.height = raster->h;
    if (SDL_MUSTLOCK(raster.get())) SDL_LockSurface(raster.get());
    const SDL_Rect whole{0, 0, raster->w, raster->h};
    // Rounded up so that a partial tile at the edge counts: a width of 1080 gives 17 columns, the
    // last one 56 pixels wide.
    const int columns = (raster->w + kRasterTile - 1) / kRasterTile;
    const int rows = (raster->h + kRasterTile - 1) / kRasterTile;
    std::vector<Coverage> tiles;
    // Below the limit the tile list stays empty, which the code after the scan takes as "keep it
    // whole".
    if (static_cast<std::size_t>(raster->w) * raster->h * 4 >= kCutFromBytes) {
        tiles.reserve(static_cast<std::size_t>(columns) * rows);
        for (int ty = 0; ty < rows; ++ty)
            for (int tx = 0; tx < columns; ++tx) {
                const int x = tx * kRasterTile, y = ty * kRasterTile;
                tiles.push_back(coverageOf(*raster, {x, y, std::min(kRasterTile, raster->w - x),
                                                     std::min(kRasterTile, raster->h - y)}));
            }
    }
    const auto shown = std::count_if(tiles.begin(), tiles.end(), [](const Coverage& c) { return c.shows; });
    // Exactly half still gets cut: with 10 tiles, 5 showing are cut out and 6 keep the raster
    // whole. When none show, the result has its size but no pieces.
    if (tiles.empty() || shown * 2 > static_cast<std::ptrdiff_t>(tiles.size())) {
        // Without tiles nothing has been scanned yet, so the whole raster is scanned now.
        const bool opaque = tiles.empty() ? coverageOf(*raster, whole).opaque
                                          : std::all_of(tiles.begin(), tiles.end(),
                                                        [](const Coverage& c) { return c.opaque; });
        if (SDL_MUSTLOCK(raster.get())) SDL_UnlockSurface(raster.get());
        out.pieces.push_back({whole, std::move(raster), opaque});
        return out;
    }
    // Runs of showing tiles along each row of tiles, one piece each.
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < columns;) {
            if (!tiles[static_cast<std::size_t>(ty) * columns + tx].shows) {
                ++tx;
                continue;
            }
            const int first = tx;
            bool opaque = true;
            for (; tx < columns && tiles[static_cast<std::size_t>(ty) * columns + tx].shows; ++tx)
                opaque &= tiles[static_cast<std::size_t>(ty) * columns + tx].opaque;
            const int x = first * kRasterTile, y = ty * kRasterTile;
            // The run's right edge is clamped to the raster: columns 15 and 16 of a 1080 wide
            // raster start at 960 and give a width of 120, not 128.
            const SDL_Rect area{x, y, std::min(tx * kRasterTile, raster->w) - x,
                                std::min(kRasterTile, raster->h - y)};
            SurfacePtr piece = copyOf(*raster, area);
            if (!piece) {  // out of memory: keep it whole rather than lose part of it
                out.pieces.clear();
                if (SDL_MUSTLOCK(raster.get())) SDL_UnlockSurface(raster.get());
                // Not opaque, since at least half of the tiles are fully transparent on this path.
                out.pieces.push_back({whole, std::move(raster), false});
                return out;
            }
            out.pieces.push_back({area, std::move(piece), opaque});
        }
    if (SDL_MUSTLOCK(raster.get())) SDL_UnlockSurface(raster.get());
    return out;
}

}  // namespace dj
