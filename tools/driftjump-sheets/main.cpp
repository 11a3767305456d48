// driftjump-sheets: contact sheets of the game's characters and level worlds,
// drawn by the game's own renderer (the software SDL renderer, as headless runs
// use it), for looking over the whole set at once.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/UiOverlay.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "engine/audio/AudioBackend.h"
#include "engine/device/Device.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/GameFonts.h"
#include "game/core/Tuning.h"
#include "game/scene/Catalogue.h"

namespace dj {
namespace {

constexpr const char* kUsage =
    "usage: driftjump-sheets characters|worlds OUT.png [--assets DIR]\n"
    "\n"
    "  characters   every character: idle, blink and jump, and idle at the size it\n"
    "               has in play on a 540-pixel window, each on another world's sky\n"
    "  worlds       every level world as a run starts there: its sky, backdrop,\n"
    "               ground and start platform, a drifting platform of each colour\n"
    "               and the first character\n"
    "  --assets DIR the folder of the game's resources (default: the source tree's)\n"
    "\n"
    "Exits with 1 if any drawing is missing or cannot be read.\n";

constexpr Color kSheet = Color::rgb(0x1b1840);
constexpr Color kInk = Color::rgb(0xfff3d6);
constexpr float kMargin = 30.0f;
constexpr float kTitle = 90.0f;

using ui::RectTransform;

// An element whose bottom-left corner sits at `at` (canvas units = pixels).
RectTransform& box(World& world, const std::string& name, SceneObject* parent, Vec2 at, Vec2 size) {
    RectTransform& rt = RectTransform::create(world, name, parent);
    // With both anchors and the pivot at (0, 0), anchoredPosition is the offset between the two
    // bottom-left corners and sizeDelta is the plain width and height. The layout arithmetic below
    // relies on this, with y growing upward.
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.pivot = {0.0f, 0.0f};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

ui::Image& picture(World& world, SceneObject* parent, const std::string& sprite, Vec2 at, Vec2 size) {
    auto& image = box(world, sprite, parent, at, size).sceneObject().addComponent<ui::Image>();
    image.sprite = sprite;
    return image;
}

// A plain panel: the image gets a colour and a corner radius but no sprite.
ui::Image& flat(World& world, SceneObject* parent, Color color, Vec2 at, Vec2 size, float radius) {
    auto& image = box(world, "Panel", parent, at, size).sceneObject().addComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

void label(World& world, SceneObject* parent, const std::string& text, Vec2 at, Vec2 size, float fontSize,
           TextAlign align = TextAlign::Left) {
    auto& t = box(world, "Label", parent, at, size).sceneObject().addComponent<ui::Text>();
    t.text = text;
    t.font = "title";
    t.fontSize = fontSize;
    t.alignment = align;
    t.color = kInk;
    t.shadowOffset = {0.0f, -3.0f};
}

// Makes the root that both sheets hang their cells on. The reference resolution is the sheet's own
// size, the same size run gives the render target, so one canvas unit is one pixel. The backing
// panel is added before the title and the cells, which belong on top of it.
SceneObject& sheetCanvas(World& world, Vec2 size, const std::string& title) {
    SceneObject& root = world.createObject("Canvas");
    root.addComponent<ui::Canvas>().referenceResolution = size;
    flat(world, &root, kSheet, {}, size, 0.0f);
    // The title's box is 80 high at the bottom of the 90-pixel strip, which leaves 10 pixels free
    // at the top edge.
    label(world, &root, title, {kMargin, size.y - kTitle}, {size.x - 2 * kMargin, kTitle - 10.0f}, 56.0f);
    return root;
}

// ---------------------------------------------------------------- characters

constexpr int kCharacterColumns = 5;
constexpr Vec2 kCharacterCell{440.0f, 250.0f};

// Adding kCharacterColumns - 1 before the division rounds the row count up, so a part-filled last
// row still gets its height. For example, 12 characters give (12 + 4) / 5 = 3 rows and a sheet of
// 2260 x 870.
Vec2 characterSheetSize() {
    const int rows = (static_cast<int>(characters().size()) + kCharacterColumns - 1) / kCharacterColumns;
    return {2 * kMargin + kCharacterColumns * kCharacterCell.x,
            kTitle + kMargin + static_cast<float>(rows) * kCharacterCell.y};
}

void buildCharacterSheet(World& world) {
    const Vec2 size = characterSheetSize();
    SceneObject& root = sheetCanvas(world, size, "Characters: idle, blink, jump, and in play at 540 x 960");
    // In play the figure is kPlayerSprite world units on a view 2 x 5 units
    // high: on a 960-pixel-high window, 96 pixels a unit.
    const float playSize = tuning::kPlayerSprite.x * 960.0f / (2.0f * tuning::kOrthographicSize);
    const auto& worlds = levelWorlds();
    for (std::size_t i = 0; i < characters().size(); ++i) {
        const CharacterEntry& c = characters()[i];
        const int column = static_cast<int>(i) % kCharacterColumns;
        const int row = static_cast<int>(i) / kCharacterColumns;
        // Cells run left to right and top to bottom, while y is measured from the bottom; row + 1
        // steps down to the cell's lower edge. For i = 7, column 2 and row 1 put the corner at x =
        // 30 + 880 = 910 and y = size.y - 90 - 500.
        const Vec2 at{kMargin + static_cast<float>(column) * kCharacterCell.x,
                      size.y - kTitle - static_cast<float>(row + 1) * kCharacterCell.y};
        SceneObject& cell =
            box(world, c.name, &root, at + Vec2{6.0f, 6.0f}, kCharacterCell - Vec2{12.0f, 12.0f})
                .sceneObject();
        // The index wraps round when there are more characters than worlds, so skies repeat. The
        // remainder needs at least one world in the list.
        flat(world, &cell, worlds[i % worlds.size()].sky, {}, kCharacterCell - Vec2{12.0f, 12.0f}, 24.0f);
        // The panel is 428 x 238 after the 6-pixel inset on each side. The large idle figure ends
        // at x = 210, blink sits above jump from 212 to 312, and the column from 318 holds the
        // play-size figure with the number above it.
        picture(world, &cell, c.idle, {10.0f, 12.0f}, {200.0f, 200.0f});
        picture(world, &cell, c.blink, {212.0f, 118.0f}, {100.0f, 100.0f});
        picture(world, &cell, c.jump, {212.0f, 12.0f}, {100.0f, 100.0f});
        picture(world, &cell, c.idle, {318.0f, 12.0f}, {playSize, playSize});
        label(world, &cell, std::to_string(i + 1), {318.0f, 170.0f}, {100.0f, 56.0f}, 44.0f,
              TextAlign::Right);
    }
}

// ---------------------------------------------------------------- worlds

constexpr int kWorldColumns = 5;
constexpr float kUnit = 64.0f;  // pixels a world unit: two thirds of a 540 x 960 window's
constexpr float kSkyBeside = 24.0f;
const Vec2 kScreen{tuning::kBackgroundSize.x * kUnit, tuning::kBackgroundSize.y* kUnit};
// Each cell has the view, a 24-pixel strip of sky on both sides and 6 pixels of gap beyond each
// strip. The 80 extra pixels of height take the 10 below the view and the name above it.
const Vec2 kWorldCell{kScreen.x + 2 * kSkyBeside + 12.0f, kScreen.y + 80.0f};

// Rounds the rows up in the same way as characterSheetSize: 7 worlds give (7 + 4) / 5 = 2 rows.
Vec2 worldSheetSize() {
    const int rows = (static_cast<int>(levelWorlds().size()) + kWorldColumns - 1) / kWorldColumns;
    return {2 * kMargin + kWorldColumns * kWorldCell.x,
            kTitle + kMargin + static_cast<float>(rows) * kWorldCell.y};
}

// The view at the start of a run, as the scene places it: the camera rides
// 1.5 above the player, who stands on the start platform.
void buildWorldSheet(World& world) {
    const Vec2 size = worldSheetSize();
    SceneObject& root = sheetCanvas(world, size, "Level worlds as a run starts: backdrop, ground, platforms");
    // The height of the player's centre: from the platform's centre up half its box to the top,
    // across the contact gap, then up half the player's box.
    const float standY = tuning::kStartPlatformHeight + tuning::kStartPlatformBox.y * 0.5f +
                         tuning::kContactGap + tuning::kPlayerBox.y * 0.5f;
    const float cameraY = standY + tuning::kCameraOffset.y;
    const auto& worlds = levelWorlds();
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        const LevelWorld& w = worlds[i];
        const int column = static_cast<int>(i) % kWorldColumns;
        const int row = static_cast<int>(i) / kWorldColumns;
        const Vec2 at{kMargin + static_cast<float>(column) * kWorldCell.x,
                      size.y - kTitle - static_cast<float>(row + 1) * kWorldCell.y};
        SceneObject& cell = box(world, w.name, &root, at, kWorldCell).sceneObject();
        // The view starts at x = 30, which is the sky panel's left edge at 6 plus the 24-pixel
        // strip. Changing one of these offsets means changing the panel below too.
        const Vec2 view{kSkyBeside + 6.0f, 10.0f};
        flat(world, &cell, w.sky, {6.0f, 10.0f}, {kScreen.x + 2 * kSkyBeside, kScreen.y}, 0.0f);
        SceneObject& screen = box(world, "Screen", &cell, view, kScreen).sceneObject();
        // The mask cuts off whatever reaches past the view, so the drawings must be children of
        // screen rather than of cell.
        screen.addComponent<ui::RectMask>();
        // World y to the screen's pixels from its bottom edge.
        const auto place = [&](const std::string& sprite, Vec2 centre, Vec2 extent) {
            // The camera's height maps to the middle of the view and world x = 0 to its centre
            // line. A 2 x 1 sprite centred one unit above the camera has its centre 64 pixels
            // above the middle; taking off half its extent moves the corner 64 left and 32 down,
            // and it is drawn 128 x 64.
            const Vec2 px{kScreen.x * 0.5f + centre.x * kUnit,
                          kScreen.y * 0.5f + (centre.y - cameraY) * kUnit};
            picture(world, &screen, sprite, px - extent * (kUnit * 0.5f), extent * kUnit);
        };
        // Centred on the camera and as large as the view, the backdrop fills the view exactly. It
        // is placed first because the ground, platforms and player go in front of it.
        place(w.background, {0.0f, cameraY}, tuning::kBackgroundSize);
        const Vec2 start{0.0f, tuning::kStartPlatformHeight};
        place(w.ground, start + tuning::kGroundOffset, tuning::kGroundSprite);
        place(w.startPlatform, start + tuning::kStartPlatformSpriteOffset, tuning::kStartPlatformSprite);
        for (std::size_t k = 0; k < w.platforms.size(); ++k) {
            const float y = tuning::kFirstPlatformHeight + static_cast<float>(k) * tuning::kStep;
            // Platforms alternate sides and move outward as they rise: x is -0.9, 1.4, then -1.9
            // for k = 0, 1 and 2, each one kStep higher than the last.
            const float x = (k % 2 == 0 ? -1.0f : 1.0f) * (0.9f + 0.5f * static_cast<float>(k));
            place(w.platforms[k].sprite, Vec2{x, y} + tuning::kPlatformSpriteOffset, tuning::kPlatformSprite);
        }
        place(characters().front().idle, Vec2{0.0f, standY} + tuning::kPlayerSpriteOffset,
              tuning::kPlayerSprite);
        // The name belongs to the cell and lies above the view, so the mask doesn't clip it.
        label(world, &cell, w.name, {6.0f, kScreen.y + 18.0f}, {kScreen.x, 56.0f}, 40.0f);
    }
}

// ---------------------------------------------------------------- main

int run(std::string_view kind, const std::string& out, const std::string& assets) {
    const bool worlds = kind == "worlds";
    const Vec2 size = worlds ? worldSheetSize() : characterSheetSize();

    // The world is handed pointers to the device and the audio, so both are declared before it and
    // are destroyed after it.
    BasicDevice device;
    device.setAssetsPath(assets);
    SilentAudio audio;
    World world;
    world.setDevice(&device);
    world.setAudio(&audio);
    world.makeCurrent();
    // The renderer reports to the world's log, so the errors it logs count towards the exit status
    // at the end.
    auto target = SdlRenderBackend::offscreen(
        static_cast<int>(size.x), static_cast<int>(size.y),
        SdlRenderBackend::Settings::fromAssets(assets, gameFonts(), &world.log()));
    if (!target) {
        std::fprintf(stderr, "driftjump-sheets: cannot make a renderer: %s\n", SDL_GetError());
        return 1;
    }
    world.registerScene("Sheet", worlds ? buildWorldSheet : buildCharacterSheet);
    // The screen takes the target's size before the scene loads and runs its frame, so that it
    // matches the canvas's reference resolution and nothing is scaled.
    world.screen().setSize(target->size());
    world.loadSceneNow("Sheet");
    world.frame(1.0 / 60.0);

    SceneRenderer renderer;
    installUiOverlay(renderer);
    target->beginFrame(kSheet);
    renderer.draw(world, *target);
    // The pixels are read after drawing and while the frame is still open. The result is kept in a
    // variable so that endFrame runs even when saving failed.
    const bool saved = target->savePng(out);
    target->endFrame();
    if (!saved) {
        std::fprintf(stderr, "driftjump-sheets: cannot write %s\n", out.c_str());
        return 1;
    }
    // An error in the log gives 1 although the PNG has been written, so a sheet with missing
    // drawings can still be looked at.
    return world.log().count(LogLevel::Error) == 0 ? 0 : 1;
}

}  // namespace
}  // namespace dj

int main(int argc, char** argv) {
    std::string assets = DRIFTJUMP_ASSETS_DIR;
    std::string kind, out;
    // Options may stand before, between or after the two names: the first plain argument is the
    // kind and the second the output file.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(dj::kUsage, stdout);
            return 0;
        }
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (kind.empty()) {
            kind = arg;
        } else if (out.empty()) {
            out = arg;
        } else {
            // A third name is too many. Emptying kind makes the check after the loop fail, which
            // prints the usage text and returns 2.
            kind.clear();
            break;
        }
    }
    if ((kind != "characters" && kind != "worlds") || out.empty()) {
        std::fputs(dj::kUsage, stderr);
        return 2;
    }
    // SDL picks its video driver during SDL_Init, so this has to come first. The dummy driver
    // needs no display, and the final 1 replaces a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "driftjump-sheets: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    // The renderer and the world are locals of run, so they are gone by the time SDL_Quit shuts
    // SDL down.
    const int status = dj::run(kind, out, assets);
    SDL_Quit();
    return status;
}
