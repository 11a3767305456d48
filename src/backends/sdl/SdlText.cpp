/*
 * Measures text and rasterises it into white textures, keeping both results under keys made of the
 * style and the text. A role resolves to a list of usable font files, one of them is picked for
 * the whole text, and that file is opened at the wanted size and outline. Single lines are
 * measured from the font alone, while wrapped or multi-line text is measured by making its block.
 * A frame counter, advanced by endFrame, ages both caches.
 */
#include "backends/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/device/Log.h"

namespace dj {

namespace {
constexpr std::uint64_t kKeepFrames = 90;  // a block unused this long is dropped
// Reaching this number closes all open fonts at once; see font().
constexpr std::size_t kMaxFonts = 48;

// Decodes one code point; malformed bytes read as themselves.
Uint32 nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i++);
    int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    // The lead byte gives its low bits and each following byte adds six: 0xC3 0xA9 gives 3, then 3
    // << 6 | 0x29 = 0xE9. The loop stops at the end of the text or at a byte that is no
    // continuation, so a cut sequence gives a partial value and never reads past the end.
    Uint32 cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0fu : extra == 1 ? c & 0x1fu : c;
    while (extra-- > 0 && i < text.size() && (byte(i) & 0xc0) == 0x80) cp = (cp << 6) | (byte(i++) & 0x3fu);
    return cp;
}

int wrapAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}
}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, FontCatalog catalog)
    : renderer_(renderer), catalog_(std::move(catalog)) {
    // A failure is not reported here; filesOf logs it when a role is first asked for.
    ttfReady_ = TTF_Init() == 0;
}

SdlText::~SdlText() {
    // Destroying the blocks destroys their textures, so the renderer must outlive this object.
    // Fonts have to close before TTF_Quit and while `files_` still holds their bytes.
    blocks_.clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

void SdlText::logError(const std::string& message) {
    if (log_)
        log_->error(message);
    else
        std::fprintf(stderr, "[error] %s\n", message.c_str());
}

// Reads a font file and checks that SDL_ttf can open it; a file that is
// empty, unreadable or no font is reported once and skipped, so that the
// role's next file (or the message about a missing font) takes its place.
SdlText::FontFile* SdlText::loadFile(const std::string& path) {
    // Files are held by unique_ptr, so the pointers kept in `roles_` and in the font keys stay
    // valid when this vector grows.
    for (const auto& f : files_)
        if (f->path == path) return f.get();
    if (std::find(unusable_.begin(), unusable_.end(), path) != unusable_.end()) return nullptr;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string problem;
    // The iterators read from the buffer and set no stream flags, so this catches a file that did
    // not open.
    if (!in.good() && !in.eof()) {
        problem = "cannot be read";
    } else if (bytes.empty()) {
        problem = "is empty";
    } else if (ttfReady_) {
        // The 1 passed to TTF_OpenFontRW makes SDL_ttf close the stream, also when opening fails.
        // The bytes remain ours.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (TTF_Font* probe = TTF_OpenFontRW(rw, 1, 16))
            TTF_CloseFont(probe);
        else
            problem = std::string("is not a font SDL_ttf can use (") + TTF_GetError() + ")";
    }
    if (!problem.empty()) {
        logError("font file " + path + " " + problem + "; skipped");
        unusable_.push_back(path);
        return nullptr;
    }
    files_.push_back(std::make_unique<FontFile>(FontFile{path, std::move(bytes)}));
    return files_.back().get();
}

const std::vector<SdlText::FontFile*>& SdlText::filesOf(std::string_view role) {
    // Empty lists are stored as well, so a role without a font logs its error once. Map entries do
    // not move, so the returned reference stays good when other roles are added.
    if (auto it = roles_.find(role); it != roles_.end()) return it->second;
    std::vector<FontFile*> files;
    for (const std::string& path : catalog_.resolve(role))
        if (FontFile* file = loadFile(path)) files.push_back(file);
    if (files.empty() || !ttfReady_) {
        logError(ttfReady_ ? catalog_.missingMessage(role) : std::string("SDL_ttf: ") + TTF_GetError());
        // Without SDL_ttf even files that were read are dropped, so callers need only test for an
        // empty list.
        files.clear();
    }
    return roles_.emplace(std::string(role), std::move(files)).first->second;
}

bool SdlText::hasFont(std::string_view role) {
    return !filesOf(role).empty();
}

// The returned font is good only until the next call that opens one, since that call may close
// them all. Callers finish with one font before asking for another.
TTF_Font* SdlText::font(const FontFile& file, int pixels, int outline) {
    const FontKey key{&file, pixels, outline};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxFonts) {
        // Blocks hold textures, not fonts, so every font can go.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    // A failed open is not stored, so the next call tries again.
    TTF_Font* opened = TTF_OpenFontRW(rw, 1, pixels);
    if (!opened) return nullptr;
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(opened, outline);
    fonts_[key] = opened;
    return opened;
}

const SdlText::FontFile* SdlText::pickFile(const std::vector<FontFile*>& files, std::string_view text,
                                           int pixels) {
    // `files` must not be empty. The first file with a glyph for every character wins, so one text
    // never mixes fonts; if none has them all, the first file is used anyway.
    for (const FontFile* file : files) {
        TTF_Font* f = font(*file, pixels, 0);
        if (!f) continue;
        bool all = true;
        for (std::size_t i = 0; i < text.size() && all;) {
            const Uint32 cp = nextCodePoint(text, i);
            // Spaces and control characters are not looked up, so a line break cannot rule a font
            // out.
            if (cp > ' ') all = TTF_GlyphIsProvided32(f, cp) != 0;
        }
        if (all) return file;
    }
    return files.front();
}

SurfacePtr SdlText::renderSurface(TTF_Font* f, std::string_view text, int wrap, TextAlign align) {
    const std::string s(text);
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(f, wrapAlign(align));
    // Line breaks need the wrapping call even without a wrap width; a width of 0 then breaks at
    // newlines only.
    const bool wrapped = wrap > 0 || s.find('\n') != std::string::npos;
    SDL_Surface* surface =
        wrapped ? TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), white, static_cast<Uint32>(wrap))
                : TTF_RenderUTF8_Blended(f, s.c_str(), white);
    return toSurfaceFormat(surface);
}

std::string SdlText::keyOf(std::string_view text, const TextStyle& style, int pixels, int outline, int wrap) {
    std::string key = style.font;
    // The separators keep neighbouring numbers apart: size 12 with outline 3 and size 1 with
    // outline 23 would otherwise both read 123.
    key += '\x1f' + std::to_string(pixels) + '/' + std::to_string(outline) + '/' + std::to_string(wrap) +
           '/' + std::to_string(static_cast<int>(style.align)) + '\x1f';
    key += text;
    return key;
}

Vec2 SdlText::measure(std::string_view text, const TextStyle& style) {
    const int wrap = std::max(0, static_cast<int>(std::lround(style.wrapWidth)));
    // Line breaking is left to SDL_ttf, so the size comes from the finished block, which is then
    // kept for drawing.
    if (wrap > 0 || text.find('\n') != std::string_view::npos) {
        const Block* b = block(text, style);
        return b ? Vec2{static_cast<float>(b->width), static_cast<float>(b->height)} : Vec2{};
    }
    if (text.empty()) return {};
    const auto& files = filesOf(style.font);
    if (files.empty()) return {};
    const int pixels = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    // The outline does not change the size of the fill, which is what is measured.
    const std::string key = keyOf(text, style, pixels, 0, 0);
    if (auto it = measured_.find(key); it != measured_.end()) {
        it->second.lastUsed = frame_;
        return it->second.size;
    }
    Vec2 size;
    if (TTF_Font* f = font(*pickFile(files, text, pixels), pixels, 0)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) == 0)
            size = {static_cast<float>(w), static_cast<float>(h)};
    }
    // A failed measurement is kept too, as a zero size, until it goes unused long enough to be
    // dropped.
    measured_[key] = {size, frame_};
    return size;
}

// The result points into `blocks_`, where entries stay put as others are added, but endFrame may
// erase it, so it must not be held across frames.
const SdlText::Block* SdlText::block(std::string_view text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    const auto& files = filesOf(style.font);
    if (files.empty()) return nullptr;
    const int pixels = std::max(1, static_cast<int>(std::lround(style.pixelSize)));
    const int outline = std::max(0, static_cast<int>(std::lround(style.outline)));
    const int wrap = std::max(0, static_cast<int>(std::lround(style.wrapWidth)));

    std::string key = style.font;
    key += '\x1f' + std::to_string(pixels) + '/' + std::to_string(outline) + '/' + std::to_string(wrap) +
           '/' + std::to_string(static_cast<int>(style.align)) + '\x1f';
    key += text;
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a fill records a failed attempt; it returns null without trying again
        // for as long as it is kept.
        return it->second.fill ? &it->second : nullptr;
    }

    Block block;
    block.lastUsed = frame_;
    const FontFile* file = pickFile(files, text, pixels);
    if (TTF_Font* f = font(*file, pixels, 0)) {
        if (SurfacePtr surface = renderSurface(f, text, wrap, style.align)) {
            block.width = surface->w;
            block.height = surface->h;
            block.fill.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        }
    }
    if (block.fill && outline > 0) {
        // An outlined font draws each line `outline` pixels wider on every side.
        if (TTF_Font* f = font(*file, pixels, outline)) {
            // The wrap width grows by the outline on both sides so that lines break where the
            // fill's do: 200 with an outline of 3 becomes 206. Zero stays zero, because 6 would
            // wrap text that should not wrap.
            if (SurfacePtr surface = renderSurface(f, text, wrap > 0 ? wrap + 2 * outline : 0, style.align)) {
                block.outline.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
                block.outlinePixels = outline;
            }
        }
    }
    for (SDL_Texture* t : {block.fill.get(), block.outline.get()})
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
    auto& stored = blocks_[key] = std::move(block);
    return stored.fill ? &stored : nullptr;
}

void SdlText::endFrame() {
    ++frame_;
    // An entry last used in frame 10 survives while the counter is at most 100 and goes when it
    // reaches 101.
    std::erase_if(blocks_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
    std::erase_if(measured_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace dj
