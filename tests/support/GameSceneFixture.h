#pragma once

#include <filesystem>
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataManager.h"
#include "game/core/TranslatorManager.h"
#include "game/hud/UiManager.h"
#include "game/player/Controller.h"
#include "game/scene/GameScene.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"
#include "support/EngineFixture.h"

namespace dj::testing {

// The real "GameScene", loaded in English on the headless 540 x 960 screen.
// The scene's components have come alive but not started: change the record
// first where a case needs another one, then step.
class GameSceneFixture : public EngineFixture {
  protected:
    GameSceneFixture() {
        TranslatorManager::ResetForTests();
        device.setLanguage("en");
        registerGameScenes(world);
        world.loadSceneNow("GameScene");
    }
    ~GameSceneFixture() override { TranslatorManager::ResetForTests(); }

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

    // Every live clone of `name` ("ComboLabel" finds "ComboLabel(Clone)").
    std::vector<SceneObject*> clones(const std::string& name) const {
        std::vector<SceneObject*> found;
        for (const auto& o : world.objects())
            if (o->name() == name + "(Clone)" && !o->isBeingDestroyed()) found.push_back(o.get());
        return found;
    }
};

}  // namespace dj::testing
