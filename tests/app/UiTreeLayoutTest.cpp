// The layout of every screen of the game, in every language, on every shape
// of screen the game is played on, with larger text and without: the game is
// walked through its screens in-process, and at each one the UI tree (what
// --ui-tree writes) is taken on each shape and checked. Nothing that should
// stand apart overlaps, the controls lie in the play column's safe area, no
// text is drawn below the readable size, the backdrop covers the column as
// the camera sways, and at the start no platform lies under a control.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/UiTreeFile.h"
#include "backends/sdl/SdlRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/FontCatalog.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/art/GameFonts.h"
#include "game/core/DataManager.h"
#include "game/core/PlayerSettings.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"
#include "game/scene/GameScene.h"
#include "game/services/AdsManager.h"
#include "game/services/RateMe.h"
#include "game/world/CameraSway.h"
#include "game/world/PlatformMovement.h"
#include "support/EngineFixture.h"
#include "support/GameSceneFixture.h"
#include "support/ScriptedAds.h"

namespace dj {
namespace {

namespace fs = std::filesystem;
using ui::UiTree;
using ui::UiTreeElement;
using Kind = UiTreeElement::Kind;

struct Shape {
    const char* name;
    Vec2 size;
    Insets safe{};
};
// Portrait phones from 9:16 to 9:21 (one with a notch and a gesture bar), a
// 3:4 tablet, a landscape window.
constexpr Shape kShapes[] = {{"1080x1920", {1080.0f, 1920.0f}},
                             {"1080x2400", {1080.0f, 2400.0f}},
                             {"1080x2400 notched", {1080.0f, 2400.0f}, {0.0f, 130.0f, 0.0f, 70.0f}},
                             {"1080x2520", {1080.0f, 2520.0f}},
                             {"720x1280", {720.0f, 1280.0f}},
                             {"1536x2048", {1536.0f, 2048.0f}},
                             {"1280x720", {1280.0f, 720.0f}}};
constexpr Vec2 kWalkScreen{1080.0f, 1920.0f};

// About 11 points on a phone: 28 pixels on a 1080-pixel-wide portrait screen,
// that is 28 units of the reference canvas at whatever scale it is drawn.
constexpr float kReadableUnits = 28.0f;
// Rectangles that meet by less than this (pixels) do not overlap: glyph
// blocks carry a little air above and below the letters.
constexpr float kTouch = 3.0f;

constexpr const char* kLanguages[] = {"cz", "de", "el", "en", "es", "fi", "fr", "it",
                                      "nl", "no", "pl", "pt", "ru", "sw", "tr", "uk"};

bool overlap(const PixelRect& a, const PixelRect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > kTouch && h > kTouch;
}

bool inside(const PixelRect& r, const PixelRect& area) {
    return r.x >= area.x - 1.0f && r.y >= area.y - 1.0f && r.x + r.w <= area.x + area.w + 1.0f &&
           r.y + r.h <= area.y + area.h + 1.0f;
}

bool below(const SceneObject* object, const SceneObject* ancestor) {
    for (const SceneObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

std::string describe(const UiTreeElement& e) {
    std::ostringstream out;
    out << e.name << (e.text ? " \"" + *e.text + "\"" : std::string()) << " [" << e.rect.x << ", " << e.rect.y
        << ", " << e.rect.w << ", " << e.rect.h << "]";
    return out.str();
}

// A panel over the whole play column starts a layer: what lies under it is
// another screen, dimmed, and is not laid out against what lies over it.
bool coversColumn(const UiTreeElement& e, const PixelRect& column) {
    return e.kind == Kind::Panel && !e.world && e.rect.x <= column.x + 0.5f && e.rect.y <= column.y + 0.5f &&
           e.rect.x + e.rect.w >= column.x + column.w - 0.5f &&
           e.rect.y + e.rect.h >= column.y + column.h - 0.5f;
}

// The labels a landing shows by the character. The score markers' captions
// stand across the climb, and the character and the display pass them.
bool landingLabel(const UiTreeElement& e) {
    return e.name.rfind("ComboLabel", 0) == 0 || e.name.rfind("TimingLabel", 0) == 0;
}

bool bleeds(const UiTreeElement& e) {
    const auto* rt = e.object ? e.object->getComponent<ui::RectTransform>() : nullptr;
    return rt && rt->bleed;
}

// What the checks say of one tree; empty when it is sound.
std::vector<std::string> faultsOf(const UiTree& tree, bool playerInPlay, bool labelsPlacedHere) {
    std::vector<std::string> faults;
    const float scale = std::min(tree.safeArea.w / 1080.0f, tree.safeArea.h / 1920.0f);
    std::size_t top = 0;
    for (std::size_t i = 0; i < tree.elements.size(); ++i)
        if (coversColumn(tree.elements[i], tree.column)) top = i;

    std::vector<const UiTreeElement*> texts, buttons, solids, labels;
    for (std::size_t i = 0; i < tree.elements.size(); ++i) {
        const UiTreeElement& e = tree.elements[i];
        // The world scrolls through the column, so a world text may lie above
        // or below it, but never beyond its sides. A label is fitted to the
        // view it came in, so its sides are checked on the walk's screen only.
        // A backdrop or a veil may reach into the unsafe margins, nothing else.
        const PixelRect area = e.world     ? PixelRect{tree.column.x, e.rect.y, tree.column.w, e.rect.h}
                               : bleeds(e) ? tree.column
                                           : tree.safeArea;
        if (!inside(e.rect, area) && (!e.world || labelsPlacedHere))
            faults.push_back(std::string(e.world ? "out of the column: " : "out of the safe area: ") +
                             describe(e));
        if (e.fontPx && *e.fontPx < kReadableUnits * scale - 0.5f)
            faults.push_back("too small (" + std::to_string(*e.fontPx) + " px): " + describe(e));
        if (e.world) {
            // Under a screen that covers the play they are out of play.
            if (landingLabel(e) && top == 0) labels.push_back(&e);
            continue;
        }
        if (i < top) continue;
        if (e.kind == Kind::Text) texts.push_back(&e);
        if (e.kind == Kind::Button) buttons.push_back(&e);
        if ((e.kind == Kind::Image || e.kind == Kind::Panel) && !coversColumn(e, tree.column))
            solids.push_back(&e);
    }
    const auto apart = [&](const UiTreeElement* a, const UiTreeElement* b, const char* what) {
        if (below(a->object, b->object) || below(b->object, a->object)) return;
        if (overlap(a->rect, b->rect))
            faults.push_back(std::string(what) + ": " + describe(*a) + " and " + describe(*b));
    };
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) apart(texts[i], texts[j], "texts overlap");
    for (const auto* t : texts)
        for (const auto* b : buttons) apart(t, b, "a text over a button it is not on");
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) apart(buttons[i], buttons[j], "buttons overlap");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j) apart(labels[i], labels[j], "labels overlap");
        for (const auto* t : texts) apart(labels[i], t, "a label under a text of the display");
        if (playerInPlay && tree.player && overlap(labels[i]->rect, *tree.player))
            faults.push_back("a label over the character: " + describe(*labels[i]));
    }
    if (playerInPlay && tree.player)
        for (const auto* s : solids)
            if (overlap(s->rect, *tree.player)) faults.push_back("the character under " + describe(*s));
    return faults;
}

std::string describe(const PixelRect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "]";
    return out.str();
}

// What the checks say of the world under the tree: the backdrop covers the
// play column wherever the camera's sway takes it, and, at the start, no
// platform lies under a control of the start panel.
std::vector<std::string> worldFaultsOf(World& world, const UiTree& tree, bool atStart) {
    std::vector<std::string> faults;
    Camera* camera = SceneRenderer::mainCamera(world);
    if (!camera) return faults;
    SceneObject& eye = camera->sceneObject();
    const CameraSway* sway = eye.getComponent<CameraSway>();
    const float reach = sway ? sway->amplitude : 0.0f;
    const Vec2 rest = eye.localPosition();
    for (const auto& o : world.objects()) {
        if (o->name() != "Background" || !o->activeInHierarchy() || !o->getComponent<SpriteRenderer>())
            continue;
        for (const float x : {-reach, reach}) {
            eye.setLocalPosition({x, rest.y});
            const std::optional<PixelRect> drawn = ui::drawnRect(world, *o);
            if (!drawn ||
                !inside(tree.column, {drawn->x - 1.0f, drawn->y - 1.0f, drawn->w + 2.0f, drawn->h + 2.0f}))
                faults.push_back("the backdrop " + (drawn ? describe(*drawn) : std::string("unseen")) +
                                 " leaves part of the column " + describe(tree.column) + " bare");
        }
    }
    eye.setLocalPosition(rest);
    if (!atStart) return faults;
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy() ||
            (o->name() != "Platform_Start" && !o->getComponent<PlatformMovement>()))
            continue;
        const std::optional<PixelRect> drawn = ui::drawnRect(world, *o);
        if (!drawn) continue;
        for (const UiTreeElement& e : tree.elements)
            if (e.kind == Kind::Button && e.interactive && overlap(*drawn, e.rect))
                faults.push_back("a platform " + describe(*drawn) + " under " + describe(e));
    }
    return faults;
}

// Widths by the game's own fonts, as the renderer draws them.
std::unique_ptr<RenderBackend> fontMeasurer() {
    auto fonts = FontCatalog::load(fs::path(DRIFTJUMP_TEST_ASSETS_DIR).append("fonts/fonts.conf").string(),
                                   gameFonts());
    if (fonts.resolve("title").empty()) return nullptr;
    SdlRenderBackend::Settings settings;
    settings.fonts = std::move(fonts);
    return SdlRenderBackend::offscreen(64, 64, std::move(settings));
}

struct Walk {
    std::string language;
    bool largerText;
};
void PrintTo(const Walk& walk, std::ostream* out) {
    *out << walk.language << (walk.largerText ? " with larger text" : "");
}

std::string walkName(const ::testing::TestParamInfo<Walk>& info) {
    return info.param.language + (info.param.largerText ? "_LargerText" : "");
}

std::vector<Walk> everyWalk() {
    std::vector<Walk> walks;
    for (const char* language : kLanguages)
        for (const bool larger : {false, true}) walks.push_back({language, larger});
    return walks;
}

class UiTreeLayoutTest : public testing::EngineFixture, public ::testing::WithParamInterface<Walk> {
  protected:
    GameSession session;
    testing::ScriptedAds ads;
    std::unique_ptr<RenderBackend> measurer = fontMeasurer();
    int screensChecked = 0;

    UiTreeLayoutTest() {
        device.setLanguage(GetParam().language);
        world.setAds(&ads);
        PlayerSettings settings;
        settings.largerText = GetParam().largerText;
        std::ofstream(dataDir / "Settings.txt") << encodeSettings(settings);
        world.screen().setSize(kWalkScreen);
        registerGameScenes(world, session);
    }

    // The tree of this frame on every shape, checked.
    void check(const std::string& screen, bool playerInPlay = false, bool atStart = false) {
        ++screensChecked;
        for (const Shape& shape : kShapes) {
            world.screen().setSize(shape.size);
            world.screen().setSafeInsets(shape.safe);
            const UiTree tree = gameUiTree(world, *measurer);
            std::vector<std::string> found =
                faultsOf(tree, playerInPlay, shape.size.x == kWalkScreen.x && shape.size.y == kWalkScreen.y);
            for (std::string& fault : worldFaultsOf(world, tree, atStart)) found.push_back(std::move(fault));
            std::string all;
            for (const std::string& fault : found) all += "\n  " + fault;
            EXPECT_TRUE(found.empty()) << screen << " at " << shape.name << ":" << all;
        }
        world.screen().setSize(kWalkScreen);
        world.screen().setSafeInsets({});
    }

    bool until(const std::function<bool()>& done, int patience = 900) {
        for (int i = 0; i < patience; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    SceneObject* shown(const std::string& name) const {
        for (const auto& o : world.objects())
            if (o->name() == name && o->activeInHierarchy() && !o->isBeingDestroyed()) return o.get();
        return nullptr;
    }
    void click(const std::string& name) {
        SceneObject* object = shown(name);
        ASSERT_NE(object, nullptr) << name << " is not on the screen";
        tap(ui::RectTransform::of(*object).screenRect().center());
        step();
    }
    bool startPanelOut() const { return shown("resumeBtn") && !shown("Splash") && !shown("EndTransition"); }
    // The scene anew, with a record whose best and last scores the run passes.
    void reload() {
        world.loadSceneNow("GameScene");
        GameProgressData& record = DataManager::instance->progress;
        record.topScore = 14;
        record.lastScore = 6;
        ASSERT_TRUE(until([&] { return startPanelOut(); }));
        step(30);
    }
    int clonesOf(const char* name) const {
        int n = 0;
        for (const auto& o : world.objects())
            n += o->name() == std::string(name) + "(Clone)" && !o->isBeingDestroyed() &&
                 o->activeInHierarchy();
        return n;
    }
};

TEST_P(UiTreeLayoutTest, EveryScreenKeepsItsPartsApartOnTheScreenAndReadable) {
    if (!measurer) GTEST_SKIP() << "the game's fonts are not installed";
    world.loadSceneNow("GameScene");
    step(20);
    check("the loading screen");
    ASSERT_TRUE(until([&] { return startPanelOut(); }));

    // A challenge's: the score to beat under the play button, at its widest.
    session.challenge = Challenge{77, 99999};
    reload();
    ASSERT_NE(shown("Challenge"), nullptr);
    check("the start panel of a challenge");
    session.challenge.reset();

    reload();
    check("the start panel", false, true);
    click("settingsBtn");
    step(10);
    check("the settings");
    click("settingsDone");

    // A run on slower platforms, with its mark under the best score.
    session.settings.slowerPlatforms = true;
    reload();
    click("resumeBtn");
    step(10);
    check("a slower run");
    session.settings.slowerPlatforms = false;

    for (const char* carousel : {"CharacterBtn", "LevelBtn"}) {
        reload();
        click(carousel);
        step(45);
        check(std::string("the carousel of ") + carousel);
    }

    reload();
    for (const auto& o : world.objects())
        if (auto* prompt = o->getComponent<RateMe>()) prompt->openPrompt();
    step(30);
    check("the rate prompt");

    // A daily climb, played by the bot: its display, its labels as they come,
    // and the messages at the last and the best score.
    reload();
    click("dailyBtn");
    ASSERT_TRUE(until([&] { return startPanelOut() || shown("PausePlay"); }));
    Autoplay bot(world);
    int labelled = 0;
    for (int frame = 0; frame < 60 * 40 && labelled < 12; ++frame) {
        bot.beforeFrame();
        step();
        if (frame % 20 == 0 && (clonesOf("ComboLabel") > 0 || clonesOf("TimingLabel") > 0)) {
            check("the run with labels", true);
            ++labelled;
        }
    }
    EXPECT_GT(labelled, 0) << "the bot's run showed no labels";
    click("PausePlay");
    step(5);
    check("the pause veil");
    click("PausePlay");

    // Jumps that miss end the run: the continue offer, a video, the
    // countdown, and at the next defeat the result.
    ads.ready[AdsManager::rewardedID] = true;
    AutoplaySettings missing;
    missing.missShare = 1.0;
    Autoplay clumsy(world, missing);
    ASSERT_TRUE(until(
        [&] {
            clumsy.beforeFrame();
            return Autoplay::offerVideoButton(world) != nullptr;
        },
        60 * 60));
    step(30);
    check("the continue offer");
    // The same offer as it opens without a video: on the stars, or on none.
    for (const char* way : {"StarsWay", "NoWay"}) {
        SceneObject* video = shown("VideoWay");
        ASSERT_NE(video, nullptr);
        SceneObject* other = video->parent()->findChild(way);
        video->setActive(false);
        other->setActive(true);
        check(std::string("the continue offer's ") + way);
        other->setActive(false);
        video->setActive(true);
    }
    tap(ui::RectTransform::of(*Autoplay::offerVideoButton(world)).screenRect().center());
    step();
    ads.finish(AdsManager::rewardedID, ShowResult::Finished);
    for (int second = 0; second < 4; ++second) {
        step(second == 0 ? 20 : 60);
        check("the countdown, second " + std::to_string(second), true);
    }
    // The revived character misses again: the result stays until the player chooses.
    ASSERT_TRUE(until(
        [&] {
            clumsy.beforeFrame();
            return shown("DefeatScreen") != nullptr;
        },
        60 * 60));
    step(45);
    check("the result");
    // Shared: where the picture went, under the card.
    SceneObject* note = nullptr;
    for (const auto& o : world.objects())
        if (o->name() == "ShareNote") note = o.get();
    ASSERT_NE(note, nullptr);
    note->child(0)->getComponent<ui::Text>()->text = [&] {
        std::string text = TranslatorManager::Text(world, textid::ShareSaved);
        text.replace(text.find("%s"), 2, "~/Pictures/Driftjump-2025-12-31-235959-2.png");
        return text;
    }();
    note->setActive(true);
    check("the result, shared");

    EXPECT_GE(screensChecked, 15);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, UiTreeLayoutTest, ::testing::ValuesIn(everyWalk()), walkName);

}  // namespace
}  // namespace dj
