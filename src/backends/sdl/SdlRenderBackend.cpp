#include "backends/sdl/SdlRenderBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/device/Log.h"

namespace dj {

namespace {
// Over the budget, rasters unused this long go, the longest unused first.
constexpr std::uint64_t kKeepRasterFrames = 180;

// Clamped first, so tints above 1 or below 0 can't wrap around in a byte: 0.5 gives 127.5, rounded
// to 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A raster serves sizes from a quarter below its own to a pixel or 6% above:
// drawn that much smaller, art stays sharp, and a little larger it looks the
// same. So one raster at the largest size an animated look reaches (a squash,
// a pop) serves its smaller sizes too.
bool serves(int have, int want) {
    return want - have <= std::max(1, want * 6 / 100) && have - want <= std::max(1, have / 4);
}
// Turns in steps of 2 degrees, from -180 to 180; under a degree is none.
int turnOf(float rotation) {
    float r = std::fmod(rotation, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    if (r <= -180.0f) r += 360.0f;
    return static_cast<int>(std::lround(r / 2.0f)) * 2;
}
// How far from the asked size, the larger of the two axes' parts.
float misfit(int haveW, int haveH, int wantW, int wantH) {
    return std::max(std::abs(static_cast<float>(haveW - wantW)) / static_cast<float>(wantW),
                    std::abs(static_cast<float>(haveH - wantH)) / static_cast<float>(wantH));
}

SDL_FRect toSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// The circle is white, so fillRoundedRect() can give it any colour through the tint. It touches
// the edges of its box, so a quarter of the box is exactly one rounded corner.
std::string circleSvg(int radius) {
    const int d = radius * 2;
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << d << "' height='" << d << "' viewBox='0 0 " << d
      << ' ' << d << "'><circle cx='" << radius << "' cy='" << radius << "' r='" << radius
      << "' fill='#ffffff'/></svg>";
    return s.str();
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::forWindow(SDL_Window* window, bool vsync,
                                                              Settings settings) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The software renderer (the fallback, or chosen by SDL_RENDER_DRIVER)
    // draws into the window's surface, which SDL would otherwise present
    // through an OpenGL texture: loading the GL driver for that costs some
    // 90 MB (a software GL's compiler and its threads) and half the CPU of a
    // frame. Only the window's surface heeds this.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync);
    if (!renderer) return nullptr;
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr, std::move(settings)));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::offscreen(int width, int height, Settings settings) {
    SurfacePtr target = makeSurface(width, height);
    if (!target) return nullptr;
    // The renderer draws into the surface without owning it, so the surface is handed to the
    // backend and lives as long as the backend does. Moving the pointer leaves the surface itself
    // where it was.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
    if (!renderer) return nullptr;
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(renderer, std::move(target), std::move(settings)));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SurfacePtr target, Settings settings)
    : renderer_(renderer),
      target_(std::move(target)),
      settings_(std::move(settings)),
      text_(renderer, settings_.fonts) {
    text_.setLog(settings_.log);
    // Four screens of pixels: what a frame shows, and some to spare.
    rasterBudget_ = std::max<std::size_t>(
        std::size_t{4} << 20, static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * 16);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The order matters: the workers go first, then the textures in the table while their renderer
// still exists, since destroying an SDL renderer frees its textures too.
SdlRenderBackend::~SdlRenderBackend() {
    workers_.reset();
    textures_.clear();
    SDL_DestroyRenderer(renderer_);
}

// The text part is told as well because it was given its own log pointer in the constructor. With
// null, logError() writes to stderr.
void SdlRenderBackend::setLog(Log* log) {
    settings_.log = log;
    text_.setLog(log);
}

void SdlRenderBackend::logError(const std::string& text) {
    if (settings_.log)
        settings_.log->error(text);
    else
        std::fprintf(stderr, "[error] %s\n", text.c_str());
}

int SdlRenderBackend::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderBackend::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Asks the renderer rather than remembering what was requested, as forWindow() may have fallen
// back to software. A failed query counts as no.
bool SdlRenderBackend::accelerated() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
}

bool SdlRenderBackend::vsync() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

void SdlRenderBackend::beginFrame(Color clear) {
    adoptFinished();
    SDL_GetRendererOutputSize(renderer_, &viewWidth_, &viewHeight_);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), channel(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderBackend::endFrame() {
    SDL_RenderPresent(renderer_);
    // Counted up before the budget is checked, so a raster used in the frame just shown has an age
    // of 1 there.
    ++frame_;
    text_.endFrame();
    keepWithinBudget();
}

void SdlRenderBackend::keepWithinBudget() {
    // Rasters no plan asked for (a screen that has gone, a size drawn once)
    // go once unused for a while; planned ones only over the budget.
    if (frame_ % 30 != 0) return;
    {
        bool dropped = false;
        for (auto& [name, entry] : art_)
            std::erase_if(entry.rasters, [&](const Raster& r) {
                if (r.pinned || r.planned || frame_ - r.lastUsed <= kKeepRasterFrames) return false;
                freeRaster(r);
                dropped = true;
                return true;
            });
        if (dropped) RasterWorkers::returnFreedMemory();
    }
    if (rasterBytes_ <= rasterBudget_) return;
    struct Candidate {
        std::uint64_t lastUsed;
        Art* art;
        TextureHandle handle;
    };
    // A planned drawing keeps one raster, to stand in when it shows again:
    // a sprite's, not a ground or a backdrop that the climb has left behind
    // (a new run plans it again).
    const std::size_t large =
        static_cast<std::size_t>(viewWidth_) * static_cast<std::size_t>(viewHeight_) * 2;
    const auto keeps = [&](const Art& entry, const Raster& r) {
        return r.planned && entry.rasters.size() == 1 && bytesOf(r) < large;
    };
    std::vector<Candidate> unused;
    for (auto& [name, entry] : art_)
        for (const Raster& r : entry.rasters)
            if (!r.pinned && frame_ - r.lastUsed > kKeepRasterFrames && !keeps(entry, r))
                unused.push_back({r.lastUsed, &entry, r.handle});
    if (unused.empty()) return;
    std::sort(unused.begin(), unused.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    for (const Candidate& c : unused) {
        if (rasterBytes_ <= rasterBudget_) break;
        std::erase_if(c.art->rasters, [&](const Raster& r) {
            if (r.handle != c.handle || keeps(*c.art, r)) return false;
            freeRaster(r);
            return true;
        });
    }
}

// ---------------------------------------------------------------- textures

SdlRenderBackend::Art& SdlRenderBackend::art(std::string_view name) {
    auto it = art_.find(name);
    if (it == art_.end()) it = art_.emplace(std::string(name), Art{}).first;
    Art& entry = it->second;
    // The discs that rounded corners are cut from are made, not read.
    if (!entry.looked && !entry.svg && name == "#circle") {
        entry.looked = true;
        entry.svg = std::make_shared<const std::string>(circleSvg(1));  // drawn at any size
    }
    if (!entry.looked && !entry.svg) {
        entry.looked = true;
        const std::string path = settings_.artFolder + "/" + std::string(name) + ".svg";
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        if (file) text << file.rdbuf();
        if (!text.str().empty()) {
            entry.svg = std::make_shared<const std::string>(text.str());
        } else {
            entry.missing = true;
            logError("missing art '" + std::string(name) + "': no file " + path);
        }
    }
    return entry;
}

// Everything of a drawing goes: its rasters, and what the workers make for it
// is left to them.
void SdlRenderBackend::freeRaster(const Raster& r) {
    if (!r.pinned) rasterBytes_ -= bytesOf(r);
    textures_[r.handle - 1] = Texture{};
}

void SdlRenderBackend::dropArt(Art& entry) {
    for (const Raster& r : entry.rasters) freeRaster(r);
    pendingCount_ -= static_cast<int>(entry.pending.size());
    for (Pending& p : entry.pending) workers_->release(*p.job);
    entry = Art{};
}

// A known name is answered from its entry, including one whose rasterising failed. For an unknown
// name it only tries to open the file, without loading it, logging or adding an entry, which keeps
// it const.
bool SdlRenderBackend::hasArt(std::string_view name) const {
    if (auto it = art_.find(name); it != art_.end()) return !it->second.missing;
    std::ifstream file(settings_.artFolder + "/" + std::string(name) + ".svg");
    return static_cast<bool>(file);
}

// Replaces whatever the name had, and handles to the old rasters then find empty slots. The
// drawing becomes a new shared string instead of a change to the old one, so a holder of the old
// pointer still reads unchanged text.
void SdlRenderBackend::defineSvg(std::string_view name, std::string svg) {
    Art& entry = art_[std::string(name)];
    dropArt(entry);
    entry.svg = std::make_shared<const std::string>(std::move(svg));
    entry.looked = true;
}

TextureHandle SdlRenderBackend::addTexture(PiecedRaster raster, std::string artName, bool keepSource) {
    if (!raster) return kNoTexture;
    Texture t;
    t.width = raster.width;
    t.height = raster.height;
    t.bytes = raster.bytes();
    t.art = std::move(artName);
    for (RasterPiece& made : raster.pieces) {
        Piece piece;
        piece.area = made.area;
        piece.opaque = made.opaque;
        piece.color.reset(SDL_CreateTextureFromSurface(renderer_, made.surface.get()));
        if (!piece.color) return kNoTexture;
        SDL_SetTextureBlendMode(piece.color.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(piece.color.get(), SDL_ScaleModeLinear);
        // A software target blends faded art from the pixels itself (blendFaded).
        if (keepSource || target_) piece.source = std::move(made.surface);
        made.surface.reset();  // it is a texture now
        t.pieces.push_back(std::move(piece));
    }
    // Handles are never reused, so a stale one can only miss, not show another texture.
    textures_.push_back(std::move(t));
    return static_cast<TextureHandle>(textures_.size());
}

// Picks the closest of the rasters that serve: for 100 wanted, with 96 and 103 at hand, the
// misfits are 0.04 and 0.03, so 103 wins. The angle must match exactly. The pointer leads into
// entry.rasters and is good only until that vector changes.
SdlRenderBackend::Raster* SdlRenderBackend::servingRaster(Art& entry, int width, int height, int degrees) {
    Raster* best = nullptr;
    for (Raster& r : entry.rasters) {
        if (r.pinned) return &r;  // pixels have one size, which serves all
        if (r.degrees != degrees || !serves(r.width, width) || !serves(r.height, height)) continue;
        if (!best ||
            misfit(r.width, r.height, width, height) < misfit(best->width, best->height, width, height))
            best = &r;
    }
    return best;
}

SdlRenderBackend::Raster* SdlRenderBackend::usedRaster(Art& entry, int width, int height, int degrees) {
    Raster* r = servingRaster(entry, width, height, degrees);
    if (r) r->lastUsed = frame_;
    return r;
}

// The first match is enough here, without a search for the closest: the aim is to avoid making
// much the same raster twice.
SdlRenderBackend::Pending* SdlRenderBackend::servingPending(Art& entry, int width, int height, int degrees) {
    for (Pending& p : entry.pending)
        if (p.degrees == degrees && serves(p.width, width) && serves(p.height, height)) return &p;
    return nullptr;
}

SdlRenderBackend::Raster* SdlRenderBackend::keepRaster(std::string_view name, Art& entry, PiecedRaster raster,
                                                       int width, int height, int degrees) {
    const std::size_t bytes = raster.bytes();
    const TextureHandle handle =
        raster ? addTexture(std::move(raster), std::string(name), false) : kNoTexture;
    if (!handle) {
        entry.missing = true;
        logError("art '" + std::string(name) + "' could not be rasterised: " + SDL_GetError());
        return nullptr;
    }
    entry.rasters.push_back({width, height, handle, frame_, false, degrees});
    rasterBytes_ += bytes;
    return &entry.rasters.back();
}

// The workers' raster becomes a texture; the renderer's thread does that.
SdlRenderBackend::Raster* SdlRenderBackend::adopt(std::string_view name, Art& entry, std::size_t index) {
    Pending p = std::move(entry.pending[index]);
    entry.pending.erase(entry.pending.begin() + static_cast<std::ptrdiff_t>(index));
    --pendingCount_;
    workers_->wait(p.job);
    Raster* kept = keepRaster(name, entry, std::move(p.job->raster), p.width, p.height, p.degrees);
    if (kept) kept->planned = p.planned;
    workers_->release(*p.job);
    p.job.reset();
    if (pendingCount_ == 0) RasterWorkers::returnFreedMemory();
    return kept;
}

void SdlRenderBackend::adoptFinished() {
    // Beyond this point a job is pending, so prepareArt() has run and workers_ exists.
    if (pendingCount_ == 0) return;
    for (auto& [name, entry] : art_)
        for (std::size_t i = entry.pending.size(); i-- > 0;)
            if (workers_->done(*entry.pending[i].job)) adopt(name, entry, i);
}

SdlRenderBackend::Raster* SdlRenderBackend::raster(std::string_view name, int width, int height,
                                                   int degrees) {
    Art& entry = art(name);
    if (entry.missing) return nullptr;
    if (Raster* r = usedRaster(entry, width, height, degrees)) return r;
    if (!entry.svg) return nullptr;
    // Being made ahead: wait for it rather than make it twice.
    if (Pending* p = servingPending(entry, width, height, degrees))
        return adopt(name, entry, static_cast<std::size_t>(p - entry.pending.data()));
    ++rasterCount_;
    SurfacePtr surface = degrees ? rasterizeSvgTurned(*entry.svg, width, height, degrees)
                                 : rasterizeSvg(*entry.svg, width, height);
    return keepRaster(name, entry, cutIntoPieces(std::move(surface)), width, height, degrees);
}

// The raster of another size or turn nearest to this one, to stand in; the
// same turn first.
SdlRenderBackend::Raster* SdlRenderBackend::nearestRaster(Art& entry, int width, int height, int degrees) {
    Raster* best = nullptr;
    float bestMisfit = 0.0f;
    for (Raster& r : entry.rasters) {
        const float m = misfit(r.width, r.height, width, height) + (r.degrees == degrees ? 0.0f : 10.0f);
        if (!best || m < bestMisfit) best = &r, bestMisfit = m;
    }
    return best;
}

SdlRenderBackend::Raster* SdlRenderBackend::rasterOrStandIn(std::string_view name, int width, int height,
                                                            int degrees) {
    Art& entry = art(name);
    if (entry.missing) return nullptr;
    if (Raster* r = usedRaster(entry, width, height, degrees)) return r;
    Raster* near = entry.svg ? nearestRaster(entry, width, height, degrees) : nullptr;
    if (!near) return raster(name, width, height, degrees);
    if (!servingPending(entry, width, height, degrees)) submit(entry, width, height, degrees, false);
    return near;  // not counted as used: standing in keeps no raster that is otherwise unused
}

void SdlRenderBackend::submit(Art& entry, int width, int height, int degrees, bool planned) {
    if (!workers_) makeWorkers();
    entry.pending.push_back(
        {width, height, degrees, workers_->submit(entry.svg, width, height, degrees), planned});
    ++pendingCount_;
    ++rasterCount_;
    ++preparedCount_;
}

void SdlRenderBackend::makeWorkers() {
    workers_ = std::make_unique<RasterWorkers>(RasterWorkers::threadsForThisMachine());
    // Two screens of pixels: a backdrop and a few sprites at once, never
    // four backdrops with their rasterisers' copies.
    workers_->limitBytesInMaking(std::max<std::size_t>(
        std::size_t{4} << 20, static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * 8));
}

// An empty name stands for plain white, which takes the colour of the tint. Sizes are held to 1 to
// 8192, so a zero or negative size still gives a usable handle.
TextureHandle SdlRenderBackend::texture(std::string_view name, int pixelWidth, int pixelHeight) {
    if (name.empty()) return whiteSquare();
    const Raster* r = raster(name, std::clamp(pixelWidth, 1, 8192), std::clamp(pixelHeight, 1, 8192), 0);
    return r ? r->handle : placeholder();
}

// SDL's software renderer turns a texture anew in every frame, slowly; art
// made turned is drawn upright, scaled as the raster's size is to dst's.
void SdlRenderBackend::drawSprite(std::string_view name, const PixelRect& dst, const DrawStyle& style) {
    const int w = std::clamp(rasterSize(dst.w), 1, 8192), h = std::clamp(rasterSize(dst.h), 1, 8192);
    const int degrees = turnOf(style.rotation);
    DrawStyle upright = style;
    if (degrees == 0) upright.rotation = 0.0f;
    if (name.empty() || !art(name).svg) return drawTexture(texture(name, w, h), dst, upright);
    const bool flipped = style.flipX || style.flipY;  // turned by SDL, from the upright raster
    const Raster* r = rasterOrStandIn(name, w, h, flipped ? 0 : degrees);
    if (!r) return drawTexture(placeholder(), dst, style);
    if (r->degrees == 0 && (flipped || degrees == 0)) return drawTexture(r->handle, dst, upright);
    if (flipped) return drawTexture(texture(name, w, h), dst, upright);
    const Vec2 box = textureSize(r->handle);
    upright.rotation = static_cast<float>(degrees - r->degrees);  // a stand-in of another turn
    drawTexture(r->handle,
                PixelRect::centered(dst.center(), {box.x * dst.w / static_cast<float>(r->width),
                                                   box.y * dst.h / static_cast<float>(r->height)}),
                upright);
}

// True when preparing would change nothing, so missing art and pixel art count as ready and a
// caller waiting on this can't get stuck on them. A raster still with the workers is not ready.
// The first question about a name may read its file.
bool SdlRenderBackend::artReady(std::string_view name, int width, int height, float rotation) {
    if (name.empty()) return true;
    Art& entry = art(name);
    return entry.missing || !entry.svg ||
           servingRaster(entry, std::clamp(width, 1, 8192), std::clamp(height, 1, 8192), turnOf(rotation));
}

void SdlRenderBackend::prepareArt(const std::vector<ArtSize>& sizes, bool wait) {
    if (!workers_) makeWorkers();
    // A plan replaces the one before: what that asked for and this does not
    // may go once unused.
    if (!wait)
        for (auto& [name, entry] : art_) {
            for (Raster& r : entry.rasters) r.planned = false;
            for (Pending& p : entry.pending) p.planned = false;
        }
    // The sizes not served yet, by drawing and turn, largest first.
    struct Want {
        std::string_view name;
        int degrees, width, height;
    };
    std::vector<Want> wants;
    for (const ArtSize& size : sizes) {
        int w = 0, h = 0, degrees = 0;
        Art* made = makeable(size, w, h, degrees);
        if (!made) continue;
        Art& entry = *made;
        if (Raster* r = servingRaster(entry, w, h, degrees)) {
            if (!wait) r->planned = true;
            continue;
        }
        if (Pending* p = servingPending(entry, w, h, degrees)) {
            if (!wait) p->planned = true;
            continue;
        }
        wants.push_back({size.name, degrees, w, h});
    }
    std::sort(wants.begin(), wants.end(), [](const Want& a, const Want& b) {
        if (a.name != b.name) return a.name < b.name;
        if (a.degrees != b.degrees) return a.degrees < b.degrees;
        return a.width * a.height > b.width * b.height;
    });
    // Each raster covers as many of one drawing's sizes as it can serve: it
    // grows to the largest of them while it still serves the smallest.
    std::vector<bool> covered(wants.size(), false);
    std::vector<std::pair<std::string, std::shared_ptr<RasterWorkers::Job>>> made;
    for (std::size_t i = 0; i < wants.size(); ++i) {
        if (covered[i]) continue;
        const Want& first = wants[i];
        int w = first.width, h = first.height, minW = w, minH = h;
        covered[i] = true;
        for (std::size_t j = i + 1;
             j < wants.size() && wants[j].name == first.name && wants[j].degrees == first.degrees; ++j) {
            if (covered[j]) continue;
            const int growW = std::max(w, wants[j].width), growH = std::max(h, wants[j].height);
            const int lowW = std::min(minW, wants[j].width), lowH = std::min(minH, wants[j].height);
            if (!serves(growW, lowW) || !serves(growH, lowH)) continue;
            w = growW, h = growH, minW = lowW, minH = lowH;
            covered[j] = true;
        }
        Art& entry = art(first.name);
        // Where another size or turn of the art can stand in, nothing waits for it.
        const bool standIn = wait && nearestRaster(entry, w, h, first.degrees);
        submit(entry, w, h, first.degrees, !wait);
        if (!standIn) made.emplace_back(first.name, entry.pending.back().job);
    }
    if (!wait) return;
    for (auto& [name, job] : made) {
        Art& entry = art(name);
        for (std::size_t i = 0; i < entry.pending.size(); ++i)
            if (entry.pending[i].job == job) {
                adopt(name, entry, i);
                break;
            }
    }
}

SdlRenderBackend::Art* SdlRenderBackend::makeable(const ArtSize& size, int& width, int& height,
                                                  int& degrees) {
    if (size.name.empty() || size.width < 1 || size.height < 1) return nullptr;
    width = std::min(size.width, 8192);
    height = std::min(size.height, 8192);
    degrees = turnOf(size.rotation);
    Art& entry = art(size.name);
    return entry.missing || !entry.svg ? nullptr : &entry;
}

void SdlRenderBackend::prepareSoon(const std::vector<ArtSize>& sizes) {
    for (const ArtSize& size : sizes) {
        int w = 0, h = 0, degrees = 0;
        Art* entry = makeable(size, w, h, degrees);
        if (entry && !servingRaster(*entry, w, h, degrees) && !servingPending(*entry, w, h, degrees))
            submit(*entry, w, h, degrees, false);
    }
}

TextureHandle SdlRenderBackend::createTexture(std::string_view name, int width, int height,
                                              const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return kNoTexture;
    SurfacePtr surface = makeSurface(width, height);
    if (!surface) return kNoTexture;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            row[x] = (Uint32{p[3]} << 24) | (Uint32{p[0]} << 16) | (Uint32{p[1]} << 8) | p[2];
        }
    }
    Art& entry = art_[std::string(name)];
    dropArt(entry);
    entry.looked = true;
    const TextureHandle handle = addTexture(cutIntoPieces(std::move(surface)), std::string(name), true);
    // Pixels have one size: this raster serves every size and is never dropped.
    if (handle) entry.rasters.push_back({width, height, handle, frame_, true});
    return handle;
}

TextureHandle SdlRenderBackend::placeholder() {
    if (placeholder_ && textures_[placeholder_ - 1].width > 0) return placeholder_;
    // Magenta with dark checks: impossible to mistake for art.
    std::vector<std::uint8_t> rgba(8 * 8 * 4);
    for (int i = 0; i < 64; ++i) {
        const bool dark = ((i % 8) / 4 + (i / 8) / 4) % 2;
        rgba[i * 4 + 0] = dark ? 0x60 : 0xff;
        rgba[i * 4 + 1] = 0x00;
        rgba[i * 4 + 2] = dark ? 0x60 : 0xff;
        rgba[i * 4 + 3] = 0xff;
    }
    placeholder_ = createTexture("#placeholder", 8, 8, rgba);
    if (placeholder_)
        SDL_SetTextureScaleMode(textures_[placeholder_ - 1].pieces[0].color.get(), SDL_ScaleModeNearest);
    return placeholder_;
}

TextureHandle SdlRenderBackend::whiteSquare() {
    if (white_ && textures_[white_ - 1].width > 0) return white_;
    white_ = createTexture("#white", 4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 0xff));
    return white_;
}

Vec2 SdlRenderBackend::textureSize(TextureHandle handle) const {
    // Handle n lives in slot n - 1, so n may equal the size of the table but not exceed it.
    if (handle == kNoTexture || handle > textures_.size()) return {};
    const Texture& t = textures_[handle - 1];
    return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

SDL_Texture* SdlRenderBackend::sdlTexture(Texture& texture, Piece& piece, bool grayscale) {
    if (!piece.color || !grayscale) return piece.color.get();
    if (!piece.gray) makeGray(texture);
    return piece.gray ? piece.gray.get() : piece.color.get();
}

void SdlRenderBackend::makeGray(Texture& texture) {
    SurfacePtr whole;  // the art rasterised again, for pieces without their pixels
    for (Piece& piece : texture.pieces) {
        if (piece.gray) continue;
        SurfacePtr gray;
        if (piece.source) {
            gray.reset(SDL_DuplicateSurface(piece.source.get()));
        } else {
            if (!whole) {
                const auto it = art_.find(texture.art);
                if (it == art_.end() || !it->second.svg) return;
                whole = rasterizeSvg(*it->second.svg, texture.width, texture.height);
                if (!whole) return;
            }
            gray = makeSurface(piece.area.w, piece.area.h);
            if (gray) {
                SDL_SetSurfaceBlendMode(whole.get(), SDL_BLENDMODE_NONE);
                SDL_Rect from = piece.area;
                SDL_BlitSurface(whole.get(), &from, gray.get(), nullptr);
            }
        }
        if (!gray) continue;
        makeGrayscale(*gray);
        piece.gray.reset(SDL_CreateTextureFromSurface(renderer_, gray.get()));
        if (!piece.gray) continue;
        SDL_SetTextureBlendMode(piece.gray.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(piece.gray.get(), SDL_ScaleModeLinear);
    }
}

void SdlRenderBackend::drawTexturePart(TextureHandle handle, const SDL_Rect* src, const PixelRect& dst,
                                       const DrawStyle& style) {
    if (handle == kNoTexture || handle > textures_.size()) return;
    Texture& t = textures_[handle - 1];
    if (t.width <= 0 || dst.w <= 0.0f || dst.h <= 0.0f || style.tint.a <= 0.0f) return;
    if (t.pieces.size() == 1 && t.pieces[0].area.w == t.width && t.pieces[0].area.h == t.height)
        return drawPiece(t, t.pieces[0], src, dst, style, nullptr);
    // Each piece where its part of `src` lands in dst, on whole pixels so that
    // neighbours meet without a seam or an overlap; turned about dst's middle.
    const SDL_Rect whole{0, 0, t.width, t.height};
    const SDL_Rect from = src ? *src : whole;
    if (from.w <= 0 || from.h <= 0) return;
    const float sx = dst.w / static_cast<float>(from.w), sy = dst.h / static_cast<float>(from.h);
    const SDL_FPoint middle{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
    for (Piece& piece : t.pieces) {
        SDL_Rect part;
        if (!SDL_IntersectRect(&from, &piece.area, &part)) continue;
        float left = static_cast<float>(part.x - from.x), top = static_cast<float>(part.y - from.y);
        if (style.flipX) left = static_cast<float>(from.w) - left - static_cast<float>(part.w);
        if (style.flipY) top = static_cast<float>(from.h) - top - static_cast<float>(part.h);
        const float x0 = std::round(dst.x + left * sx), x1 = std::round(dst.x + (left + part.w) * sx);
        const float y0 = std::round(dst.y + top * sy), y1 = std::round(dst.y + (top + part.h) * sy);
        if (x1 <= x0 || y1 <= y0) continue;
        const SDL_Rect within{part.x - piece.area.x, part.y - piece.area.y, part.w, part.h};
        const SDL_FPoint pivot{middle.x - x0, middle.y - y0};
        drawPiece(t, piece, &within, {x0, y0, x1 - x0, y1 - y0}, style, &pivot);
    }
}

void SdlRenderBackend::drawPiece(Texture& texture, Piece& piece, const SDL_Rect* src, const PixelRect& dst,
                                 const DrawStyle& style, const SDL_FPoint* pivot) {
    SDL_Texture* t = sdlTexture(texture, piece, style.grayscale);
    if (!t) return;
    if (blendFaded(piece, src, dst, style)) return;
    SDL_SetTextureColorMod(t, channel(style.tint.r), channel(style.tint.g), channel(style.tint.b));
    SDL_SetTextureAlphaMod(t, channel(style.tint.a));
    // Opaque art drawn straight is copied, not blended: much cheaper for backgrounds
    // in software. Turned, it has empty corners, so it blends.
    const bool copy = piece.opaque && style.tint.a >= 1.0f && style.rotation == 0.0f;
    SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect rect = toSdl(dst);
    const int flip = (style.flipX ? SDL_FLIP_HORIZONTAL : 0) | (style.flipY ? SDL_FLIP_VERTICAL : 0);
    if (style.rotation == 0.0f && flip == 0) {
        copyStraight(t, src ? *src : SDL_Rect{0, 0, piece.area.w, piece.area.h}, dst);
    } else {
        // SDL turns clockwise on screen; ours is counter-clockwise.
        SDL_RenderCopyExF(renderer_, t, src, &rect, -style.rotation, pivot,
                          static_cast<SDL_RendererFlip>(flip));
    }
}

// SDL's software renderer scales art that crosses the target's edge through a
// scratch surface the size of the whole drawing, made and freed each time (14
// MB a frame for a backdrop larger than a 1080x1920 screen). So art drawn at
// its own size, to within a pixel, is copied unscaled on whole pixels, and
// scaled art is cut to the part that shows before SDL sees it.
void SdlRenderBackend::copyStraight(SDL_Texture* texture, SDL_Rect from, const PixelRect& dst) {
    if (std::abs(dst.w - static_cast<float>(from.w)) < 1.0f &&
        std::abs(dst.h - static_cast<float>(from.h)) < 1.0f) {
        const SDL_Rect to{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), from.w,
                          from.h};
        SDL_RenderCopy(renderer_, texture, &from, &to);
        return;
    }
    float left = 0.0f, top = 0.0f, right = static_cast<float>(viewWidth_),
          bottom = static_cast<float>(viewHeight_);
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        left = std::max(left, std::floor(c.x));
        top = std::max(top, std::floor(c.y));
        right = std::min(right, std::ceil(c.x + c.w));
        bottom = std::min(bottom, std::ceil(c.y + c.h));
    }
    if (dst.x >= left && dst.y >= top && dst.x + dst.w <= right && dst.y + dst.h <= bottom) {
        const SDL_FRect to = toSdl(dst);
        SDL_RenderCopyF(renderer_, texture, &from, &to);
        return;
    }
    const float x0 = std::max(dst.x, left), x1 = std::min(dst.x + dst.w, right);
    const float y0 = std::max(dst.y, top), y1 = std::min(dst.y + dst.h, bottom);
    if (x1 <= x0 || y1 <= y0) return;
    // The source pixels under what shows, whole; drawn over exactly what shows.
    const float perX = static_cast<float>(from.w) / dst.w, perY = static_cast<float>(from.h) / dst.h;
    const int sx0 = std::max(from.x, from.x + static_cast<int>(std::floor((x0 - dst.x) * perX)));
    const int sx1 = std::min(from.x + from.w, from.x + static_cast<int>(std::ceil((x1 - dst.x) * perX)));
    const int sy0 = std::max(from.y, from.y + static_cast<int>(std::floor((y0 - dst.y) * perY)));
    const int sy1 = std::min(from.y + from.h, from.y + static_cast<int>(std::ceil((y1 - dst.y) * perY)));
    if (sx1 <= sx0 || sy1 <= sy0) return;
    const SDL_Rect part{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const SDL_Rect to{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                      static_cast<int>(std::ceil(x1) - std::floor(x0)),
                      static_cast<int>(std::ceil(y1) - std::floor(y0))};
    SDL_RenderCopy(renderer_, texture, &part, &to);
}

void SdlRenderBackend::drawTexture(TextureHandle handle, const PixelRect& dst, const DrawStyle& style) {
    drawTexturePart(handle, nullptr, dst, style);
}

void SdlRenderBackend::drawTextureRegion(TextureHandle handle, const PixelRect& src, const PixelRect& dst,
                                         const DrawStyle& style) {
    // Source regions are whole texture pixels; one that rounds to nothing is not drawn.
    const SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                     static_cast<int>(std::lround(src.w)), static_cast<int>(std::lround(src.h))};
    if (s.w <= 0 || s.h <= 0) return;
    drawTexturePart(handle, &s, dst, style);
}

// ---------------------------------------------------------------- shapes

void SdlRenderBackend::fillRect(const PixelRect& rect, Color color) {
    if (rect.w <= 0.0f || rect.h <= 0.0f || color.a <= 0.0f) return;
    // Only a partly transparent fill on a memory target goes this way; an opaque one needs no
    // blending and is left to SDL.
    if (target_ && color.a < 1.0f) return blendRect(rect, color);
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    const SDL_FRect r = toSdl(rect);
    SDL_RenderFillRectF(renderer_, &r);
    // Back to the mode the constructor set, since the opaque case switches it off.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// SDL's software renderer blends a flat colour one channel at a time; this does
// two channels per multiply straight on the target's pixels, several times faster.
void SdlRenderBackend::blendRect(const PixelRect& rect, Color color) {
    // The edges are rounded, not the width, so neighbours meet without a gap or a doubled column:
    // from 0 with width 10.5 the right edge is 11, and a neighbour starting at 10.5 also begins at
    // 11.
    SDL_Rect area{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)), 0, 0};
    area.w = static_cast<int>(std::lround(rect.x + rect.w)) - area.x;
    area.h = static_cast<int>(std::lround(rect.y + rect.h)) - area.y;
    // Writing to the pixels goes past SDL's clipping, so the clip rectangle, or else the whole
    // surface, is applied by hand. Without it the loop could write outside the surface.
    SDL_Rect bounds{0, 0, target_->w, target_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &bounds);
    if (!SDL_IntersectRect(&area, &bounds, &area)) return;
    SDL_RenderFlush(renderer_);  // what was queued goes under this

    const Uint32 a = channel(color.a), keep = 255 - a;
    // Two channels share a number, 16 bits apart. A lane holds at most 255 * keep + 255 * a =
    // 65025, and the rounding in div255 brings that to 65407, so nothing carries into the other
    // lane.
    const Uint32 addRB = (Uint32{channel(color.r)} * a) << 16 | (Uint32{channel(color.b)} * a);
    // Alpha sits in the upper lane as a full 255, so an opaque target stays opaque: 255 * keep +
    // 255 * a divides back to 255.
    const Uint32 addAG = (255 * a) << 16 | (Uint32{channel(color.g)} * a);
    // x / 255, rounded, in each 16-bit lane.
    const auto div255 = [](Uint32 x) {
        x += 0x00800080u;
        return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    };
    if (SDL_MUSTLOCK(target_.get())) SDL_LockSurface(target_.get());
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch) + area.x;
        for (int x = 0; x < area.w; ++x) {
            const Uint32 d = row[x];
            // White at a = 128 over black: 255 * 128 = 32640, plus 128 is 32768, plus its own
            // upper byte 128 is 32896, and shifted down by 8 that gives 128.
            const Uint32 rb = div255((d & 0x00ff00ffu) * keep + addRB);
            const Uint32 ag = div255(((d >> 8) & 0x00ff00ffu) * keep + addAG);
            row[x] = (ag << 8) | rb;
        }
    }
    if (SDL_MUSTLOCK(target_.get())) SDL_UnlockSurface(target_.get());
}

// SDL's software renderer blends a faded texture (an alpha mod) through its
// generic blitter, one channel at a time; this does two channels per
// multiply, sampling the nearest pixel as SDL does when it scales a faded
// texture. Faded art drawn straight and untinted on a software target only.
bool SdlRenderBackend::blendFaded(const Piece& piece, const SDL_Rect* src, const PixelRect& dst,
                                  const DrawStyle& style) {
    if (!target_ || !piece.source || style.grayscale || style.rotation != 0.0f || style.flipX || style.flipY)
        return false;
    const Uint32 fade = channel(style.tint.a);
    if (fade == 255 || channel(style.tint.r) != 255 || channel(style.tint.g) != 255 ||
        channel(style.tint.b) != 255)
        return false;
    SDL_Rect from{0, 0, piece.area.w, piece.area.h};
    if (src && !SDL_IntersectRect(src, &from, &from)) return true;
    SDL_Rect to{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), 0, 0};
    to.w = static_cast<int>(std::lround(dst.x + dst.w)) - to.x;
    to.h = static_cast<int>(std::lround(dst.y + dst.h)) - to.y;
    SDL_Rect bounds{0, 0, target_->w, target_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &bounds);
    SDL_Rect area;
    if (fade == 0 || to.w <= 0 || to.h <= 0 || !SDL_IntersectRect(&to, &bounds, &area)) return true;
    SDL_RenderFlush(renderer_);  // what was queued goes under this

    SDL_Surface& pixels = *piece.source;
    const std::int64_t stepX = (std::int64_t{from.w} << 16) / to.w,
                       stepY = (std::int64_t{from.h} << 16) / to.h;
    const auto div255 = [](Uint32 x) {  // x / 255, rounded, in each 16-bit lane
        x += 0x00800080u;
        return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    };
    if (SDL_MUSTLOCK(target_.get())) SDL_LockSurface(target_.get());
    if (SDL_MUSTLOCK(&pixels)) SDL_LockSurface(&pixels);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int sy = from.y + static_cast<int>(((y - to.y) * stepY + stepY / 2) >> 16);
        const auto* in =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels.pixels) + sy * pixels.pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch);
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Uint32 p = in[from.x + static_cast<int>(((x - to.x) * stepX + stepX / 2) >> 16)];
            const Uint32 a = div255((p >> 24) * fade) & 0xff;
            if (a == 0) continue;
            const Uint32 keep = 255 - a, d = out[x];
            const Uint32 rb = div255((p & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * keep);
            const Uint32 ag =
                div255((((p >> 8) & 0xffu) | (0xffu << 16)) * a + ((d >> 8) & 0x00ff00ffu) * keep);
            out[x] = (ag << 8) | rb;
        }
    }
    if (SDL_MUSTLOCK(&pixels)) SDL_UnlockSurface(&pixels);
    if (SDL_MUSTLOCK(target_.get())) SDL_UnlockSurface(target_.get());
    return true;
}

void SdlRenderBackend::fillRoundedRect(const PixelRect& rect, float radius, Color color) {
    // Whole pixels, so the nine parts meet without seams or overlaps.
    const float x = std::round(rect.x), y = std::round(rect.y);
    const float w = std::round(rect.x + rect.w) - x, h = std::round(rect.y + rect.h) - y;
    const float r = std::floor(std::clamp(radius, 0.0f, std::min(w, h) * 0.5f));
    if (w <= 0.0f || h <= 0.0f || color.a <= 0.0f) return;
    if (r < 1.0f) return fillRect({x, y, w, h}, color);

    // A disc near this size serves, scaled; one for a radius not drawn yet
    // stands in while the right one is made (a panel that grows as it opens).
    const ArtSize corners = roundedCorners(rect, radius);
    const Raster* disc = rasterOrStandIn(corners.name, corners.width, corners.height, 0);
    const TextureHandle circle = disc ? disc->handle : placeholder();
    const Vec2 half = textureSize(circle) * 0.5f;
    DrawStyle tint;
    tint.tint = color;
    drawTextureRegion(circle, {0, 0, half.x, half.y}, {x, y, r, r}, tint);
    drawTextureRegion(circle, {half.x, 0, half.x, half.y}, {x + w - r, y, r, r}, tint);
    drawTextureRegion(circle, {0, half.y, half.x, half.y}, {x, y + h - r, r, r}, tint);
    drawTextureRegion(circle, {half.x, half.y, half.x, half.y}, {x + w - r, y + h - r, r, r}, tint);
    fillRect({x + r, y, w - 2 * r, r}, color);
    fillRect({x, y + r, w, h - 2 * r}, color);
    fillRect({x + r, y + h - r, w - 2 * r, r}, color);
}

// ---------------------------------------------------------------- text

Vec2 SdlRenderBackend::measureText(std::string_view text, const TextStyle& style) {
    return text_.measure(text, style);
}

// The anchor is the vertical middle of the text and, by the alignment, its left edge, centre or
// right edge. Shadow, outline and fill are drawn in that order, so the later ones cover the
// earlier.
void SdlRenderBackend::drawText(std::string_view text, Vec2 anchor, const TextStyle& style) {
    const SdlText::Block* block = text_.block(text, style);
    if (!block || style.color.a <= 0.0f || style.scale.x <= 0.0f || style.scale.y <= 0.0f) return;
    const float sx = style.scale.x, sy = style.scale.y;
    const float w = static_cast<float>(block->width) * sx, h = static_cast<float>(block->height) * sy;
    float left = anchor.x - w * 0.5f;
    if (style.align == TextAlign::Left) left = anchor.x;
    if (style.align == TextAlign::Right) left = anchor.x - w;
    const float top = anchor.y - h * 0.5f;

    auto draw = [&](SDL_Texture* t, float dx, float dy, float grow, Color c) {
        if (!t || c.a <= 0.0f) return;
        SDL_SetTextureColorMod(t, channel(c.r), channel(c.g), channel(c.b));
        SDL_SetTextureAlphaMod(t, channel(c.a));
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        // The outline's texture starts grow pixels further left and up than the fill, scaled like
        // the text, so the letters line up inside it.
        const SDL_FRect dst{left - grow * sx + dx, top - grow * sy + dy, static_cast<float>(tw) * sx,
                            static_cast<float>(th) * sy};
        if (style.rotation == 0.0f) {
            SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        } else {
            // The pivot is relative to dst, so the layers turn about the same point on screen.
            // With the anchor at 100 and the fill starting at 70 the pivot is 30; an outline
            // starting at 68 gets 32.
            const SDL_FPoint pivot{anchor.x - dst.x, anchor.y - dst.y};
            SDL_RenderCopyExF(renderer_, t, nullptr, &dst, -style.rotation, &pivot, SDL_FLIP_NONE);
        }
    };
    const float grow = static_cast<float>(block->outlinePixels);
    // The shadow is cast by the outermost shape: the outline where there is one, otherwise the
    // fill.
    SDL_Texture* body = block->outline ? block->outline.get() : block->fill.get();
    if (style.shadowOffset.x != 0.0f || style.shadowOffset.y != 0.0f) {
        Color shadow = style.shadowColor;
        // The shadow fades along with the text.
        shadow.a *= style.color.a;
        draw(body, style.shadowOffset.x, style.shadowOffset.y, block->outline ? grow : 0.0f, shadow);
    }
    if (block->outline) draw(block->outline.get(), 0.0f, 0.0f, grow, style.outlineColor);
    draw(block->fill.get(), 0.0f, 0.0f, 0.0f, style.color);
}

// ---------------------------------------------------------------- clipping

void SdlRenderBackend::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& c = clips_.back();
    // Rounded outwards, so a pixel that is partly inside still shows: from 10.3 to 15.7 becomes 10
    // to 16, 6 wide.
    const SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                     std::max(0, static_cast<int>(std::ceil(c.x + c.w) - std::floor(c.x))),
                     std::max(0, static_cast<int>(std::ceil(c.y + c.h) - std::floor(c.y)))};
    SDL_RenderSetClipRect(renderer_, &r);
}

// What goes on the stack is already cut to the clip around it, so the top entry alone is the clip
// in force and popClip() has only to apply the one below. Within an outer clip from 0 to 100, one
// from 80 with width 50 becomes 80 to 100.
void SdlRenderBackend::pushClip(const PixelRect& rect) {
    PixelRect clip = rect;
    if (!clips_.empty()) {
        const PixelRect& outer = clips_.back();
        const float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const float x1 = std::min(clip.x + clip.w, outer.x + outer.w),
                    y1 = std::min(clip.y + clip.h, outer.y + outer.h);
        // Clips that don't meet give a size of zero, not a negative one, so nothing shows.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(clip);
    applyClip();
}

void SdlRenderBackend::popClip() {
    // A pop too many does no harm: the stack stays empty and clipping stays off.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

// ---------------------------------------------------------------- reading back

Image SdlRenderBackend::capture() {
    Image image;
    image.width = width();
    image.height = height();
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    // RGBA32 means red, green, blue, alpha in byte order on any machine, the same order
    // createTexture() takes.
    if (image.rgba.empty() || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                   image.rgba.data(), image.width * 4) != 0)
        return {};
    // What is on screen is opaque; blending leaves the target's own alpha a little short of full.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool SdlRenderBackend::savePng(const std::string& path) {
    const Image image = capture();
    // capture() reports failure only through an empty image, so the reason is fetched from SDL
    // here; a failed write brings its own text in error.
    if (image.rgba.empty()) {
        logError("cannot read the frame back for " + path + ": " + SDL_GetError());
        return false;
    }
    std::string error;
    const bool ok = writePng(image, path, error);
    if (!ok) logError("cannot write " + path + ": " + error);
    return ok;
}

}  // namespace dj
