// The SDL backend on its software renderer, read back pixel by pixel: art is
// stretched to its rectangle, tinted, flipped, turned, greyed and clipped as
// the interface says; missing art and fonts show up without stopping the game.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "backends/sdl/RasterWorkers.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "backends/sdl/SdlSurface.h"
#include "engine/device/Log.h"

namespace dj {
namespace {

namespace fs = std::filesystem;

// Left half red, right half blue; top half red, bottom half blue.
constexpr const char* kLeftRight =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
    "<rect x='0' y='0' width='5' height='10' fill='#ff0000'/><rect x='5' y='0' width='5' height='10' "
    "fill='#0000ff'/>"
    "</svg>";
constexpr const char* kTopBottom =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'>"
    "<rect x='0' y='0' width='10' height='5' fill='#ff0000'/><rect x='0' y='5' width='10' height='5' "
    "fill='#0000ff'/>"
    "</svg>";
// Mostly empty: a red disc at the top left, a blue bar at the bottom right.
constexpr const char* kSparse =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 600 400'>"
    "<circle cx='80' cy='70' r='40' fill='#ff0000' opacity='0.8'/>"
    "<rect x='380' y='330' width='170' height='30' fill='#0000ff'/></svg>";
// Opaque, and different a pixel further on anywhere: diagonal bands, red to
// green and back, some 45 pixels wide.
constexpr const char* kGradient =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 600 400'><defs>"
    "<linearGradient id='g' x1='0%' y1='0%' x2='100%' y2='100%'>"
    "<stop offset='0%' stop-color='#ff0000'/>"
    "<stop offset='6.25%' stop-color='#00ff80'/>"
    "<stop offset='12.5%' stop-color='#ff0000'/>"
    "<stop offset='18.75%' stop-color='#00ff80'/>"
    "<stop offset='25%' stop-color='#ff0000'/>"
    "<stop offset='31.25%' stop-color='#00ff80'/>"
    "<stop offset='37.5%' stop-color='#ff0000'/>"
    "<stop offset='43.75%' stop-color='#00ff80'/>"
    "<stop offset='50%' stop-color='#ff0000'/>"
    "<stop offset='56.25%' stop-color='#00ff80'/>"
    "<stop offset='62.5%' stop-color='#ff0000'/>"
    "<stop offset='68.75%' stop-color='#00ff80'/>"
    "<stop offset='75%' stop-color='#ff0000'/>"
    "<stop offset='81.25%' stop-color='#00ff80'/>"
    "<stop offset='87.5%' stop-color='#ff0000'/>"
    "<stop offset='93.75%' stop-color='#00ff80'/>"
    "<stop offset='100%' stop-color='#ff0000'/>"
    "</linearGradient></defs><rect width='600' height='400' fill='url(#g)'/></svg>";
constexpr const char* kWhite =
    "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4' "
    "fill='#ffffff'/></svg>";

struct Rgb {
    int r, g, b;
};

class SoftwareRendererTest : public ::testing::Test {
  protected:
    SoftwareRendererTest() {
        log.quiet = true;
        art = fs::temp_directory_path() / ("driftjump-art-" + std::to_string(::getpid()));
        fs::create_directories(art / "set");
        std::ofstream(art / "leftright.svg") << kLeftRight;
        std::ofstream(art / "set" / "topbottom.svg") << kTopBottom;
        std::ofstream(art / "white.svg") << kWhite;
        std::ofstream(art / "sparse.svg") << kSparse;
        std::ofstream(art / "gradient.svg") << kGradient;
        target = make(shippedFonts());
    }
    ~SoftwareRendererTest() override {
        target.reset();
        fs::remove_all(art);
    }

    static FontCatalog shippedFonts() {
        return FontCatalog::load(DRIFTJUMP_TEST_ASSETS_DIR "/fonts/fonts.conf", {});
    }

    std::unique_ptr<SdlRenderBackend> make(FontCatalog fonts, int width = 200, int height = 100) {
        SdlRenderBackend::Settings settings;
        settings.artFolder = art.string();
        settings.fonts = std::move(fonts);
        settings.log = &log;
        return SdlRenderBackend::offscreen(width, height, std::move(settings));
    }

    Rgb at(int x, int y) {
        const Color c = target->capture().pixel(x, y);
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }
    void expectColor(int x, int y, Rgb want, int tolerance = 3) {
        const Rgb got = at(x, y);
        EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
    }

    // Empty frames until the workers have made all that was asked of them
    // (a loaded machine may take a while), each adopted as a frame begins.
    void settle() {
        for (int i = 0; i < 10000 && target->artInPreparation() > 0; ++i) {
            SDL_Delay(1);
            target->beginFrame(Color::rgb(0x000000));
            target->endFrame();
        }
        ASSERT_EQ(target->artInPreparation(), 0);
    }

    Log log;
    fs::path art;
    std::unique_ptr<SdlRenderBackend> target;
};

TEST_F(SoftwareRendererTest, ArtStretchesToFillAnyRectangle) {
    ASSERT_TRUE(target);
    target->beginFrame(Color::rgb(0x000000));
    target->drawSprite("leftright", {20, 30, 160, 40});
    expectColor(25, 50, {255, 0, 0});
    expectColor(95, 50, {255, 0, 0});
    expectColor(105, 50, {0, 0, 255});
    expectColor(175, 35, {0, 0, 255});
    expectColor(15, 50, {0, 0, 0});
    expectColor(100, 25, {0, 0, 0});
    // Art in a subfolder is named by its path; its own size does not matter.
    target->drawSprite("set/topbottom", {0, 0, 20, 100});
    expectColor(10, 10, {255, 0, 0});
    expectColor(10, 90, {0, 0, 255});
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SoftwareRendererTest, TintFlipRotationAndGrayscale) {
    target->beginFrame(Color::rgb(0x000000));
    DrawStyle half;
    half.tint = Color{1.0f, 0.0f, 0.0f, 0.5f};
    target->drawSprite("white", {0, 0, 40, 40}, half);
    expectColor(20, 20, {128, 0, 0});

    DrawStyle flipped;
    flipped.flipX = true;
    target->drawSprite("leftright", {50, 0, 40, 40}, flipped);
    expectColor(55, 20, {0, 0, 255});
    expectColor(85, 20, {255, 0, 0});

    // A quarter turn counter-clockwise brings the top (red) to the left.
    DrawStyle turned;
    turned.rotation = 90.0f;
    target->drawSprite("set/topbottom", {100, 0, 40, 40}, turned);
    expectColor(105, 20, {255, 0, 0});
    expectColor(135, 20, {0, 0, 255});

    DrawStyle gray;
    gray.grayscale = true;
    target->drawSprite("leftright", {150, 0, 40, 40}, gray);
    const Rgb red = at(155, 20), blue = at(185, 20);
    EXPECT_EQ(red.r, red.g);
    EXPECT_EQ(red.g, red.b);
    EXPECT_NEAR(red.r, 77, 3);
    EXPECT_NEAR(blue.r, 29, 3);
    // The colour texture is untouched by its grey twin.
    target->drawSprite("leftright", {150, 50, 40, 40});
    expectColor(155, 70, {255, 0, 0});
}

TEST_F(SoftwareRendererTest, MissingArtDrawsAMagentaPlaceholderAndLogsOnce) {
    target->beginFrame(Color::rgb(0x000000));
    for (int i = 0; i < 3; ++i) target->drawSprite("no/such/sprite", {0, 0, 80, 80});
    const Rgb p = at(5, 5);
    EXPECT_GT(p.r, 200);
    EXPECT_LT(p.g, 30);
    EXPECT_GT(p.b, 200);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("no/such/sprite", LogLevel::Error));
    EXPECT_FALSE(target->hasArt("no/such/sprite"));
    EXPECT_TRUE(target->hasArt("set/topbottom"));
    // Art that is not SVG at all is reported the same way.
    std::ofstream(art / "broken.svg") << "not an image";
    target->drawSprite("broken", {100, 0, 80, 80});
    EXPECT_GT(at(105, 5).r, 200);
    EXPECT_TRUE(log.contains("broken", LogLevel::Error));
}

TEST_F(SoftwareRendererTest, CodeMadeArtAndPixelsAndTheEmptyName) {
    target->beginFrame(Color::rgb(0x000000));
    target->defineSvg("made", kTopBottom);
    target->drawSprite("made", {0, 0, 40, 40});
    expectColor(20, 5, {255, 0, 0});
    // Redefining replaces what was rasterised before.
    target->defineSvg("made", kLeftRight);
    target->drawSprite("made", {0, 0, 40, 40});
    expectColor(5, 35, {255, 0, 0});
    expectColor(35, 5, {0, 0, 255});

    const std::vector<std::uint8_t> green{0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    const TextureHandle pixels = target->createTexture("pixels", 2, 2, green);
    EXPECT_EQ(target->textureSize(pixels), (Vec2{2.0f, 2.0f}));
    target->drawTexture(pixels, {50, 0, 40, 40});
    expectColor(70, 20, {0, 255, 0});
    target->drawSprite("pixels", {100, 0, 40, 40});  // by name, at any size
    expectColor(120, 20, {0, 255, 0});

    DrawStyle blue;
    blue.tint = Color::rgb(0x0000ff);
    target->drawSprite("", {150, 0, 40, 40}, blue);
    expectColor(170, 20, {0, 0, 255});
}

// A raster serves sizes down to a quarter below its own and up to 6% above.
TEST_F(SoftwareRendererTest, RastersServeSmallerSizesAndSlightlyLargerOnes) {
    target->beginFrame(Color::rgb(0x000000));
    target->drawSprite("leftright", {0, 0, 100, 50});
    const int first = target->rasterCount();
    target->drawSprite("leftright", {10, 10, 100.6f, 49.5f});
    target->drawSprite("leftright", {10, 10, 105, 53});  // 5% and 6% larger
    target->drawSprite("leftright", {10, 10, 76, 38});   // a quarter smaller
    EXPECT_EQ(target->rasterCount(), first);
    target->drawSprite("leftright", {0, 0, 108, 50});  // 8% wider
    EXPECT_EQ(target->rasterCount(), first + 1);
    target->drawSprite("leftright", {0, 0, 70, 50});  // 30% narrower
    EXPECT_EQ(target->rasterCount(), first + 2);
    target->endFrame();
}

// What a plan asked for stays within the budget; what was drawn unplanned
// goes once unused for a while (the art of a screen that has gone).
TEST_F(SoftwareRendererTest, UnplannedRastersGoWhenUnusedPlannedOnesStay) {
    target->prepareArt({{"leftright", 150, 50}}, false);
    target->beginFrame(Color::rgb(0x000000));
    target->drawSprite("leftright", {0, 0, 150, 50});
    target->drawSprite("leftright", {0, 0, 100, 50});
    target->endFrame();
    settle();
    const int made = target->rasterCount();
    for (int i = 0; i < 600; ++i) {
        target->beginFrame(Color::rgb(0x000000));
        target->endFrame();
    }
    target->beginFrame(Color::rgb(0x000000));
    target->drawSprite("leftright", {0, 0, 150, 50});
    EXPECT_EQ(target->rasterCount(), made);
    target->drawSprite("leftright", {0, 0, 100, 50});
    EXPECT_EQ(target->rasterCount(), made + 1);
    target->endFrame();
}

// Given the sizes of an animated look, a plan makes one raster at the
// largest that serves the rest, and drawing any of them makes none.
TEST_F(SoftwareRendererTest, APlanCoversCloseSizesWithOneRaster) {
    target->prepareArt(
        {{"leftright", 80, 60}, {"leftright", 100, 50}, {"leftright", 90, 55}, {"leftright", 60, 40}}, true);
    EXPECT_EQ(target->preparedCount(), 2);  // 100 x 60 for the first three, 60 x 40
    target->beginFrame(Color::rgb(0x000000));
    for (const PixelRect& r : {PixelRect{0, 0, 80, 60}, PixelRect{0, 0, 100, 50}, PixelRect{0, 0, 90, 55},
                               PixelRect{0, 0, 100, 60}, PixelRect{0, 0, 60, 40}})
        target->drawSprite("leftright", r);
    EXPECT_EQ(target->rasterCount(), 2);
    target->endFrame();
}

TEST_F(SoftwareRendererTest, OverTheBudgetTheLongestUnusedRastersGo) {
    target->setRasterBudget(100 * 50 * 4 * 2);  // two rasters of 100 x 50
    auto frame = [&](const std::vector<int>& widths) {
        for (int w : widths) target->prepareArt({{"leftright", w, 50}}, false);
        target->beginFrame(Color::rgb(0x000000));
        for (int w : widths) target->drawSprite("leftright", {0, 0, static_cast<float>(w), 50});
        target->endFrame();
    };
    frame({100});
    for (int i = 0; i < 200; ++i) frame({});
    frame({200});
    for (int i = 0; i < 100; ++i) frame({});
    frame({300});  // over the budget: the raster of 100 goes, that of 200 is too recent
    const int made = target->rasterCount();
    frame({200, 300});
    EXPECT_EQ(target->rasterCount(), made);
    frame({100});
    EXPECT_EQ(target->rasterCount(), made + 1);
}

// Over the budget, a planned drawing keeps its last raster, to stand in when
// it shows again, unless it is larger than half the screen; its other sizes
// go, as unplanned art does.
TEST_F(SoftwareRendererTest, OverTheBudgetAPlannedDrawingKeepsItsLastRaster) {
    target->prepareArt(
        {{"white", 60, 60}, {"white", 90, 90}, {"set/topbottom", 60, 60}, {"sparse", 200, 100}}, false);
    auto frame = [&](std::string_view name, float size) {
        target->beginFrame(Color::rgb(0x000000));
        if (!name.empty()) target->drawSprite(name, {0, 0, size, size});
        target->endFrame();
    };
    settle();
    frame("white", 60);
    frame("white", 90);
    frame("leftright", 80);  // unplanned
    target->setRasterBudget(1);
    for (int i = 0; i < 400; ++i) frame("", 0);
    // One of each planned drawing: of the two sizes of "white", the one used last.
    EXPECT_FALSE(target->artReady("white", 60, 60));
    EXPECT_TRUE(target->artReady("white", 90, 90));
    EXPECT_TRUE(target->artReady("set/topbottom", 60, 60));
    EXPECT_FALSE(target->artReady("leftright", 80, 80));
    EXPECT_FALSE(target->artReady("sparse", 200, 100));  // the whole screen's size
    const int made = target->rasterCount();
    frame("white", 60);  // the 90 stands in while the 60 is made again
    frame("set/topbottom", 60);
    EXPECT_EQ(target->rasterCount(), made + 1);
    frame("leftright", 80);  // nothing left to stand in: made at once
    EXPECT_EQ(target->rasterCount(), made + 2);
    EXPECT_TRUE(target->artReady("leftright", 80, 80));
}

// Large art that is mostly empty keeps only the tiles that show, and draws
// as the whole raster would: at its size, flipped and a little larger.
TEST_F(SoftwareRendererTest, MostlyEmptyArtKeepsWhatShowsAndDrawsAsAWhole) {
    auto big = make({}, 700, 500);
    SurfacePtr whole = rasterizeSvg(kSparse, 600, 400);
    ASSERT_TRUE(whole);
    // What drawing the whole raster at (20, 30) over black gives, flipped or not.
    auto expected = [&](bool flipped) {
        SurfacePtr reference = makeSurface(700, 500);
        SDL_FillRect(reference.get(), nullptr, SDL_MapRGB(reference->format, 0, 0, 0));
        SurfacePtr source(SDL_DuplicateSurface(whole.get()));
        if (flipped)
            for (int y = 0; y < 400; ++y) {
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(source->pixels) + y * source->pitch);
                std::reverse(row, row + 600);
            }
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect at{20, 30, 600, 400};
        SDL_BlitSurface(source.get(), nullptr, reference.get(), &at);
        return reference;
    };
    for (const bool flipped : {false, true}) {
        big->beginFrame(Color::rgb(0x000000));
        DrawStyle style;
        style.flipX = flipped;
        big->drawSprite("sparse", {20, 30, 600, 400}, style);
        const Image got = big->capture();
        const SurfacePtr want = expected(flipped);
        int differing = 0;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 700; ++x) {
                const Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(want->pixels) +
                                                                 y * want->pitch)[x];
                const Color c = got.pixel(x, y);
                const int dr =
                    std::abs(static_cast<int>(c.r * 255 + 0.5f) - static_cast<int>((p >> 16) & 0xff));
                const int db = std::abs(static_cast<int>(c.b * 255 + 0.5f) - static_cast<int>(p & 0xff));
                differing += dr > 1 || db > 1;
            }
        EXPECT_EQ(differing, 0) << (flipped ? "flipped" : "upright");
        big->endFrame();
    }
    EXPECT_LT(big->rasterBytes(), std::size_t{600} * 400 * 4 / 4);

    big->beginFrame(Color::rgb(0x000000));
    big->drawSprite("sparse", {0, 0, 630, 420});  // served by the same raster, scaled
    EXPECT_EQ(big->rasterCount(), 1);
    const Image scaled = big->capture();
    EXPECT_GT(scaled.pixel(84, 73).r, 0.7f);     // the disc's middle
    EXPECT_GT(scaled.pixel(488, 362).b, 0.95f);  // the bar's
    EXPECT_EQ(scaled.pixel(300, 200).r + scaled.pixel(300, 200).b, 0.0f);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// Scaled art that runs off the target is cut to what shows before it is
// drawn; what shows is what a larger target shows of the same drawing.
TEST_F(SoftwareRendererTest, ScaledArtOffTheEdgeShowsWhatALargerTargetShows) {
    auto large = make({}, 900, 700);
    auto small = make({}, 300, 200);
    for (auto* t : {large.get(), small.get()}) {
        t->beginFrame(Color::rgb(0x000000));
        t->drawSprite("gradient", {0, 0, 600, 400});  // makes the raster at its size
    }
    large->beginFrame(Color::rgb(0x000000));
    large->drawSprite("gradient", {100, 150, 630, 420});
    small->beginFrame(Color::rgb(0x000000));
    small->drawSprite("gradient", {-200, -150, 630, 420});
    EXPECT_EQ(small->rasterCount(), 1);
    const Image want = large->capture(), got = small->capture();
    int worst = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const Color a = want.pixel(x + 300, y + 300), b = got.pixel(x, y);
            worst = std::max({worst, static_cast<int>(std::abs(a.r - b.r) * 255 + 0.5f),
                              static_cast<int>(std::abs(a.g - b.g) * 255 + 0.5f)});
        }
    EXPECT_LE(worst, 24);  // bands shifted two pixels at most, toward the far side of the cut
}

// A raster larger than the limit on rasters in the making is still made:
// alone, once the one before has been taken.
TEST(RasterWorkersTest, ArtLargerThanTheLimitIsStillMade) {
    RasterWorkers workers(3);
    workers.limitBytesInMaking(1);
    const auto svg = std::make_shared<const std::string>(kLeftRight);
    std::vector<std::shared_ptr<RasterWorkers::Job>> jobs;
    for (int i = 0; i < 6; ++i) jobs.push_back(workers.submit(svg, 40 + i, 30));
    for (const auto& job : jobs) {
        for (int spins = 0; spins < 5000 && !workers.done(*job); ++spins) SDL_Delay(1);
        ASSERT_TRUE(workers.done(*job));
        EXPECT_EQ(job->raster.width, job->width);
        if (job != jobs.back()) {
            SDL_Delay(20);
            EXPECT_FALSE(workers.done(*jobs[static_cast<std::size_t>(&job - jobs.data()) + 1]));
        }
        workers.release(*job);
    }
}

// Art made ahead on the workers' threads is the art made on the spot, and a
// drawing waits for it rather than making it again.
TEST_F(SoftwareRendererTest, PreparedArtIsReadyWhenDrawn) {
    auto other = make(shippedFonts());
    target->prepareArt({{"leftright", 100, 50}, {"set/topbottom", 60, 60}, {"leftright", 98, 49}}, false);
    EXPECT_EQ(target->preparedCount(), 2);  // the third is served by the first
    target->beginFrame(Color::rgb(0x000000));
    other->beginFrame(Color::rgb(0x000000));
    for (auto* t : {target.get(), other.get()}) {
        t->drawSprite("leftright", {0, 0, 100, 50});
        t->drawSprite("set/topbottom", {110, 0, 60, 60});
    }
    EXPECT_EQ(target->rasterCount(), 2);
    EXPECT_EQ(target->artInPreparation(), 0);
    EXPECT_EQ(target->capture().rgba, other->capture().rgba);
    target->endFrame();
    other->endFrame();

    // Asked to wait, it waits only for art that nothing can stand in for.
    target->prepareArt({{"leftright", 40, 40}, {"white", 10, 10}, {"nosuchart", 10, 10}}, true);
    EXPECT_TRUE(target->artReady("white", 10, 10));
    EXPECT_EQ(target->rasterCount(), 4);
}

// Art asked for at a size or turn it has no raster for is drawn from its
// nearest raster while the workers make the right one: no frame waits.
TEST_F(SoftwareRendererTest, AnotherSizeOrTurnStandsInWhileTheRightOneIsMade) {
    auto frame = [&](PixelRect at, float rotation) {
        DrawStyle style;
        style.rotation = rotation;
        target->beginFrame(Color::rgb(0x000000));
        target->drawSprite("leftright", at, style);
        target->endFrame();
    };
    frame({0, 0, 100, 50}, 0.0f);  // nothing to stand in: made now
    EXPECT_EQ(target->artInPreparation(), 0);
    frame({0, 0, 160, 80}, 0.0f);
    EXPECT_EQ(target->rasterCount(), 2);
    expectColor(10, 40, {255, 0, 0});  // the stand-in, scaled: red on the left, blue on the right
    expectColor(150, 40, {0, 0, 255});
    frame({0, 0, 100, 50}, 90.0f);  // a quarter turn: red on the bottom
    EXPECT_EQ(target->rasterCount(), 3);
    expectColor(50, 45, {255, 0, 0}, 40);
    expectColor(50, 5, {0, 0, 255}, 40);
    settle();
    EXPECT_TRUE(target->artReady("leftright", 160, 80));
    EXPECT_TRUE(target->artReady("leftright", 100, 50, 90.0f));
    EXPECT_EQ(target->rasterCount(), 3);
}

// Turned art is rasterised turned, once per turn, and looks as SDL's own
// turn of the upright raster does.
TEST_F(SoftwareRendererTest, TurnedArtIsMadeTurnedOnce) {
    auto other = make(shippedFonts());
    DrawStyle turned;
    turned.rotation = 30.0f;
    const PixelRect where{60, 10, 80, 80};
    target->beginFrame(Color::rgb(0x000000));
    target->drawSprite("leftright", where, turned);
    other->beginFrame(Color::rgb(0x000000));
    other->drawTexture(other->texture("leftright", 80, 80), where, turned);
    const Image ours = target->capture(), sdl = other->capture();
    int differ = 0;
    for (int y = 0; y < ours.height; ++y)
        for (int x = 0; x < ours.width; ++x) {
            const Color a = ours.pixel(x, y), b = sdl.pixel(x, y);
            differ += std::abs(a.r - b.r) + std::abs(a.b - b.b) > 0.25f;
        }
    EXPECT_LT(differ, 80 * 4);  // along the edges at most
    expectColor(85, 50, {255, 0, 0});
    expectColor(115, 50, {0, 0, 255});
    const int made = target->rasterCount();
    target->endFrame();
    target->beginFrame(Color::rgb(0x000000));
    turned.rotation = 30.6f;  // the same step of two degrees
    target->drawSprite("leftright", where, turned);
    EXPECT_EQ(target->rasterCount(), made);
    target->endFrame();
    other->endFrame();
}

// Faded art is blended with the software target's own blender: as SDL
// blends, within a level, and inside the clip.
TEST_F(SoftwareRendererTest, FadedArtBlendsAsSdlDoes) {
    target->beginFrame(Color::rgb(0x0000ff));
    DrawStyle faded;
    faded.tint.a = 0.5f;
    target->pushClip({0, 0, 150, 100});
    target->drawSprite("leftright", {0, 0, 100, 50}, faded);    // exactly its size
    target->drawSprite("leftright", {100, 50, 80, 40}, faded);  // smaller, and partly clipped
    target->popClip();
    expectColor(25, 25, {128, 0, 127}, 2);  // red half over blue
    expectColor(75, 25, {0, 0, 255}, 2);
    expectColor(110, 70, {128, 0, 127}, 2);
    expectColor(145, 70, {0, 0, 255}, 2);
    expectColor(170, 70, {0, 0, 255}, 0);  // beyond the clip: untouched
    target->endFrame();
}

TEST_F(SoftwareRendererTest, ShapesAndNestedClips) {
    target->beginFrame(Color::rgb(0x000000));
    const Color half = Color::rgb(0xffffff, 0.5f);
    target->fillRoundedRect({10, 10, 80, 60}, 20, half);
    expectColor(11, 11, {0, 0, 0}, 10);    // the corner is cut away
    expectColor(50, 40, {128, 128, 128});  // the middle
    // Where the nine parts meet there is neither a gap nor a double layer.
    for (int y : {12, 29, 30, 31, 50, 69}) expectColor(50, y, {128, 128, 128});
    for (int x : {11, 29, 30, 31, 70, 89}) expectColor(x, 40, {128, 128, 128});

    target->pushClip({100, 0, 60, 100});
    target->pushClip({140, 20, 60, 20});  // meets the outer clip in 140..160 x 20..40
    target->fillRect({0, 0, 200, 100}, Color::rgb(0x00ff00));
    target->fillRect({0, 0, 200, 100}, Color::rgb(0xff0000, 0.5f));  // blended fills keep to the clip too
    target->popClip();
    expectColor(150, 30, {128, 128, 0});
    expectColor(150, 50, {0, 0, 0});
    expectColor(170, 30, {0, 0, 0});
    target->fillRect({0, 90, 200, 10}, Color::rgb(0xff0000));
    target->popClip();
    expectColor(120, 95, {255, 0, 0});
    expectColor(90, 95, {0, 0, 0});
}

TEST_F(SoftwareRendererTest, TextIsMeasuredAlignedAndOutlined) {
    target->beginFrame(Color::rgb(0x808080));
    TextStyle style;
    style.font = "body";
    style.pixelSize = 24;
    style.color = Color::rgb(0xffffff);
    const Vec2 size = target->measureText("Hello", style);
    EXPECT_GT(size.x, 40.0f);
    EXPECT_LT(size.x, 80.0f);
    EXPECT_GT(size.y, 24.0f);
    EXPECT_LT(size.y, 40.0f);
    const Vec2 twoLines = target->measureText("Hello\nHello", style);
    EXPECT_NEAR(twoLines.x, size.x, 1.0f);
    EXPECT_GT(twoLines.y, 1.8f * size.y);
    EXPECT_GT(target->measureText("Привет", style).x, 0.0f);  // Cyrillic has a font

    // Left-aligned text starts at its anchor and is centred on it vertically.
    style.align = TextAlign::Left;
    target->drawText("Hello", {100, 50}, style);
    const Image image = target->capture();
    int minX = 200, maxX = -1, minY = 100, maxY = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (image.pixel(x, y).r > 0.9f) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    EXPECT_GE(minX, 100);
    EXPECT_LT(minX, 106);
    EXPECT_NEAR(maxX, 100 + size.x, 5);
    EXPECT_NEAR((minY + maxY) / 2.0f, 50.0f, 5.0f);

    // An outline puts dark pixels round the glyphs; right alignment ends at the anchor.
    target->beginFrame(Color::rgb(0x808080));
    style.align = TextAlign::Right;
    style.outline = 3;
    style.outlineColor = Color::rgb(0x000000);
    target->drawText("Hello", {100, 50}, style);
    const Image outlined = target->capture();
    bool dark = false, rightOfAnchor = false;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            dark |= outlined.pixel(x, y).r < 0.1f;
            rightOfAnchor |= x > 104 && outlined.pixel(x, y).r != image.pixel(199, 99).r;
        }
    EXPECT_TRUE(dark);
    EXPECT_FALSE(rightOfAnchor);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SoftwareRendererTest, MissingFontsNameTheirPackageAndDrawNothing) {
    FontCatalog fonts = shippedFonts();
    fonts.setOverrideFolder((art / "no-fonts-here").string());
    target = make(fonts);
    target->beginFrame(Color::rgb(0x000000));
    TextStyle style;
    style.font = "title";
    for (int i = 0; i < 3; ++i) target->drawText("Score", {100, 50}, style);
    EXPECT_EQ(target->measureText("Score", style), (Vec2{}));
    const Image image = target->capture();
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) ASSERT_EQ(image.rgba[i], 0);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("fonts-comfortaa", LogLevel::Error));
    EXPECT_TRUE(log.contains("no-fonts-here", LogLevel::Error));
    // Sprites still draw.
    target->drawSprite("white", {0, 0, 10, 10});
    expectColor(5, 5, {255, 255, 255});
}

TEST_F(SoftwareRendererTest, SavesWhatWasDrawnAsAPng) {
    target->beginFrame(Color::rgb(0x102030));
    target->fillRect({0, 0, 50, 100}, Color::rgb(0xff8000));
    const fs::path png = art / "frame.png";
    ASSERT_TRUE(target->savePng(png.string()));
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 200);
    EXPECT_EQ(loaded->h, 100);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0xff, 0x80, 0x00, 0xff}));
    const auto* q = p + 150 * 4;
    EXPECT_EQ((std::vector<int>{q[0], q[1], q[2], q[3]}), (std::vector<int>{0x10, 0x20, 0x30, 0xff}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    EXPECT_FALSE(target->savePng((art / "no-such-folder" / "x.png").string()));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace dj
