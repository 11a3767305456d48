/*
 * Turns SVG text into ARGB8888 surfaces at a requested pixel size, and also saves images as PNG
 * and greys surfaces in place. An upright SVG gets a new root tag, is rasterised by SDL_image, has
 * its channels reordered, and is cropped or padded if the size came out different. A turned SVG is
 * first wrapped in a new document with a transformed group, then takes that same path. Surfaces
 * travel as SurfacePtr, whose deleter also frees a second surface when one owns the pixels.
 */
#include "backends/sdl/SdlSurface.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

namespace dj {

SurfacePtr makeSurface(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSurfaceFormat));
}

// Takes ownership of its argument on every path: a surface already in the format is passed
// through, otherwise the source is freed even if conversion fails and the result is null.
SurfacePtr toSurfaceFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == kSurfaceFormat) return SurfacePtr(surface);
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface, kSurfaceFormat, 0));
    SDL_FreeSurface(surface);
    return converted;
}

namespace {
// The rasteriser's RGBA bytes as ARGB8888, swapped where they lie rather than
// into a copy the size of the raster; any other surface is converted.
SurfacePtr inSurfaceFormat(SDL_Surface* raw) {
    // The userdata slot must be free because a raw surface ends up released by a plain
    // SDL_FreeSurface, which would not follow a further owner.
    if (!raw || raw->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_MUSTLOCK(raw) || raw->userdata)
        return toSurfaceFormat(raw);
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(raw->pixels, raw->w, raw->h, 32, raw->pitch, kSurfaceFormat);
    // No pixel has been changed yet, so the ordinary conversion can still read the raw surface in
    // its own format.
    if (!view) return toSurfaceFormat(raw);
    for (int y = 0; y < raw->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(raw->pixels) + y * raw->pitch);
        for (int x = 0; x < raw->w; ++x) {
            const Uint32 p = row[x];  // bytes R, G, B, A
            // Green and alpha stay put while red and blue trade places: 0x80332211 becomes
            // 0x80112233.
            row[x] = (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu);
        }
    }
    // The view only borrows the pixels, so it carries their owner along for SurfaceDeleter to free
    // after it.
    view->userdata = raw;
    return SurfacePtr(view);
}

// Value of attribute `name` in the tag text, or empty.
std::string attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Whitespace before and '=' after make this a whole-name match, so looking for "width"
        // passes over "stroke-width" and searches on.
        const bool starts = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                       tag[at - 1] == '\r');
        std::size_t eq = at + name.size();
        while (eq < tag.size() && tag[eq] == ' ') ++eq;
        if (!starts || eq >= tag.size() || tag[eq] != '=') continue;
        std::size_t open = eq + 1;
        while (open < tag.size() && tag[open] == ' ') ++open;
        if (open >= tag.size() || (tag[open] != '"' && tag[open] != '\'')) continue;
        // Only the quote character that opened the value ends it, so the other kind may appear
        // inside.
        const std::size_t close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos) return {};
        return std::string(tag.substr(open + 1, close - open - 1));
    }
    return {};
}

// The document with its root element resized to width x height pixels and told
// to stretch its view box to fill them (SDL_image alone keeps the aspect).
std::string sizedSvg(std::string_view svg, int width, int height) {
    const std::size_t start = svg.find("<svg");
    const std::size_t end = svg.find('>', start);
    if (start == std::string_view::npos || end == std::string_view::npos) return std::string(svg);
    const std::string_view tag = svg.substr(start, end - start);
    std::string viewBox = attribute(tag, "viewBox");
    // Without a view box, the old size becomes one, keeping the drawing's coordinates: width="64"
    // height="32px" gives "0 0 64.000000 32.000000", as atof stops at the unit.
    if (viewBox.empty()) {
        const std::string w = attribute(tag, "width"), h = attribute(tag, "height");
        if (w.empty() || h.empty()) return std::string(svg);
        viewBox = "0 0 " + std::to_string(std::atof(w.c_str())) + " " + std::to_string(std::atof(h.c_str()));
    }
    std::string root =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    root += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
    root += " viewBox=\"" + viewBox + "\" preserveAspectRatio=\"none\"";
    // The tail copied below starts at '>', so the slash of a self-closing root has to be put back.
    const bool selfClosing = end > 0 && svg[end - 1] == '/';
    return std::string(svg.substr(0, start)) + root + (selfClosing ? "/" : "") + std::string(svg.substr(end));
}
}  // namespace

void turnedSize(int width, int height, int degrees, int& boxWidth, int& boxHeight) {
    const double r = degrees * 3.14159265358979 / 180.0;
    const double c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    // The small subtraction absorbs floating-point residue before rounding up: 100 x 50 turned by
    // 90 gives 50 x 100, not 51 x 101.
    boxWidth = static_cast<int>(std::ceil(width * c + height * s - 1e-6));
    boxHeight = static_cast<int>(std::ceil(width * s + height * c - 1e-6));
}

// The document's content in a group that maps its view box onto a
// width x height rectangle turned about the middle of the box.
SurfacePtr rasterizeSvgTurned(std::string_view svg, int width, int height, int degrees) {
    const std::size_t start = svg.find("<svg");
    const std::size_t open = start == std::string_view::npos ? start : svg.find('>', start);
    const std::size_t close = svg.rfind("</svg>");
    if (open == std::string_view::npos || close == std::string_view::npos || close < open || width <= 0 ||
        height <= 0)
        return nullptr;
    const std::string_view tag = svg.substr(start, open - start);
    double vx = 0, vy = 0, vw = 0, vh = 0;
    const std::string viewBox = attribute(tag, "viewBox");
    if (!viewBox.empty()) {
        std::string numbers = viewBox;
        for (char& ch : numbers)
            if (ch == ',') ch = ' ';
        std::istringstream(numbers) >> vx >> vy >> vw >> vh;
    } else {
        vw = std::atof(attribute(tag, "width").c_str());
        vh = std::atof(attribute(tag, "height").c_str());
    }
    // Both are divisors in the scale below; an unreadable or missing size also ends here as zero.
    if (vw <= 0.0 || vh <= 0.0) return nullptr;
    int boxWidth = 0, boxHeight = 0;
    turnedSize(width, height, degrees, boxWidth, boxHeight);
    std::ostringstream doc;
    // A locale with decimal commas or digit grouping would otherwise corrupt the numbers in the
    // SVG.
    doc.imbue(std::locale::classic());
    // The transforms act from right to left: view box origin to zero, scale to pixels, centre on
    // zero, rotate, move to the box's middle. A 50 x 50 view box drawn at 100 x 100 and turned by
    // 45 is scaled by 2, shifted by -50 and ends centred on 71, 71 in a 142 x 142 box. The angle
    // is negated because SVG's y axis points down, making positive angles clockwise.
    doc << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
        << boxWidth << "\" height=\"" << boxHeight << "\" viewBox=\"0 0 " << boxWidth << ' ' << boxHeight
        << "\"><g transform=\"translate(" << boxWidth * 0.5 << ' ' << boxHeight * 0.5 << ") rotate("
        << -degrees << ") translate(" << width * -0.5 << ' ' << height * -0.5 << ") scale(" << width / vw
        << ' ' << height / vh << ") translate(" << -vx << ' ' << -vy << ")\">"
        << svg.substr(open + 1, close - open - 1) << "</g></svg>";
    return rasterizeSvg(doc.str(), boxWidth, boxHeight);
}

SurfacePtr rasterizeSvg(std::string_view svg, int width, int height) {
    if (svg.find("<svg") == std::string_view::npos || width <= 0 || height <= 0) return nullptr;
    const std::string sized = sizedSvg(svg, width, height);
    // The stream reads straight from the string's memory, so the string must outlive it.
    SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
    SurfacePtr raster = inSurfaceFormat(IMG_LoadSizedSVG_RW(rw, width, height));
    SDL_RWclose(rw);
    if (!raster || (raster->w == width && raster->h == height)) return raster;
    // Rounding in the rasteriser can add a pixel; crop or pad to the asked size.
    SurfacePtr exact = makeSurface(width, height);
    if (!exact) return raster;
    SDL_FillRect(exact.get(), nullptr, 0);
    // Copies alpha as it is instead of blending the art onto the transparent fill.
    SDL_SetSurfaceBlendMode(raster.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(raster.get(), nullptr, exact.get(), nullptr);
    return exact;
}

bool writePng(const Image& image, const std::string& path, std::string& error) {
    // Wraps the image's bytes without copying them, so they must be tightly packed at four per
    // pixel; saving only reads them, hence the const_cast.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (!ok) error = IMG_GetError();
    return ok;
}

// Expects kSurfaceFormat, since the shifts below assume ARGB8888.
void makeGrayscale(SDL_Surface& surface) {
    if (SDL_MUSTLOCK(&surface)) SDL_LockSurface(&surface);
    for (int y = 0; y < surface.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            const Uint32 p = row[x];
            const Uint32 r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // The weights add up to 256, so the shift keeps white at 255; pure red gives 255 * 77
            // >> 8 = 76.
            const Uint32 l = (r * 77 + g * 150 + b * 29) >> 8;
            row[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
        }
    }
    if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

}  // namespace dj
