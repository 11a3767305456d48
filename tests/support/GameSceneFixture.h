#pragma once

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataManager.h"
#include "game/core/GameSession.h"
#include "game/core/TranslatorManager.h"
#include "game/hud/UiManager.h"
#include "game/player/Controller.h"
#include "game/player/DefeatManager.h"
#include "game/scene/GameScene.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAds.h"

namespace dj::testing {

// A recording backend whose text measures wider than the game's fonts draw it
// (0.66 em a character; the title font's digits are about 0.58, its widest
// translated best-score line 0.59 on average) and taller (1.25 em a line), so
// a layout that fits here fits on the screen.
class WideTextRenderer : public RecordingRenderer {
  public:
    using RecordingRenderer::RecordingRenderer;
    Vec2 measureText(std::string_view text, const TextStyle& style) override {
        const Vec2 narrow = RecordingRenderer::measureText(text, style);
        return {narrow.x * (0.66f / 0.5f), narrow.y * (1.25f / 1.2f)};
    }
};

// The play button of the loaded "GameScene", once it can be pressed: frames
// run (at 60 Hz) until it shows, for at most `patience` frames. Null if it
// never did.
inline ui::Button* playButton(World& world, int patience = 600) {
    for (int frame = 0;; ++frame) {
        SceneObject* canvas = world.findWithTag("UiManager");
        auto* defeat = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
        ui::Button* button = defeat ? defeat->resumeBtn.get() : nullptr;
        if (button && button->sceneObject().activeInHierarchy()) return button;
        if (frame >= patience) return nullptr;
        world.frame(1.0 / 60.0);
    }
}

// Presses the play button with a finger on its middle, as a player does, and
// runs the frame that sees it: the game runs and the player waits for the
// first tap. False if there was no play button to press.
inline bool pressPlay(World& world) {
    ui::Button* button = playButton(world);
    if (!button) return false;
    const PixelRect place = ui::RectTransform::of(button->sceneObject()).screenRect();
    world.input().press(place.center());
    world.input().release();
    world.frame(1.0 / 60.0);
    return world.clock().timeScale > 0.0f;
}

// Loads "GameScene" as every load after the app's first: the first load, with
// its loading screen, plays out before, so that this one's objects come alive
// at once (not started yet).
inline void loadAfterTheLoadingScreen(World& world) {
    world.loadSceneNow("GameScene");
    for (int frame = 0; frame < 600 && !world.findWithTag("UiManager"); ++frame) world.frame(1.0 / 60.0);
    world.loadSceneNow("GameScene");
}

// The real "GameScene", loaded in English on the headless 540 x 960 screen,
// over scripted ads (none ready until a case says so), after the app's first
// load with its loading screen. The scene's components have come alive but
// not started: change the record first where a case needs another one, then
// step.
class GameSceneFixture : public EngineFixture {
  protected:
    // What the game keeps for the app; the world is lent it.
    GameSession session;
    GameSceneFixture() {
        device.setLanguage("en");
        world.setAds(&ads);
        registerGameScenes(world, session);
        loadAfterTheLoadingScreen(world);
    }

    // The scene starts and play is pressed: the run waits for its first tap.
    void play() { ASSERT_TRUE(pressPlay(world)) << "no play button to press"; }

    GameProgressData& record() { return DataManager::instance->progress; }
    // What the progress file holds now.
    GameProgressData saved() const {
        const auto bytes = nrbf::readFile((dataDir / "GameProgress.dat").string());
        return bytes ? nrbf::decodeProgress(bytes.value()).value() : GameProgressData{};
    }
    UiManager& hud() { return *world.findWithTag("UiManager")->getComponent<UiManager>(); }
    Controller& controller() { return *world.findWithTag("Player")->getComponent<Controller>(); }
    SceneObject& object(const std::string& name) { return *world.find(name); }

    // A finger on the centre of a HUD element, and the frame that sees it.
    void click(const std::string& name) {
        tap(ui::RectTransform::of(object(name)).screenRect().center());
        step();
    }
    static float width(const Ref<ui::RectTransform>& rect) { return rect->sizeDelta.x; }

    ScriptedAds ads;

    // The scene loaded again on a screen of `aspect` (width / height), 1080
    // pixels wide; the screen and the new cameras keep that shape.
    Vec2 loadOnScreen(float aspect) {
        const Vec2 screen{1080.0f, std::round(1080.0f / aspect)};
        world.screen().setSize(screen);
        world.loadSceneNow("GameScene");
        return screen;
    }

    // Every live clone of `name` ("ComboLabel" finds "ComboLabel(Clone)").
    std::vector<SceneObject*> clones(const std::string& name) const {
        std::vector<SceneObject*> found;
        for (const auto& o : world.objects())
            if (o->name() == name + "(Clone)" && !o->isBeingDestroyed()) found.push_back(o.get());
        return found;
    }
};

}  // namespace dj::testing
