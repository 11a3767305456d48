#pragma once

#include <string>
#include <vector>

#include "game/player/DefeatManager.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {

// The real "GameScene" for the world around the climb: starting a run as a
// player does, ending runs, and finding the world's objects.
class WorldSceneFixture : public GameSceneFixture {
  protected:
    // The scene's first frame, and its play button pressed where the scene
    // has one (the game then waits at time scale 0 until it is pressed).
    void play() {
        step();
        if (auto* defeat = defeatManager(); defeat && defeat->resumeBtn) {
            click(defeat->resumeBtn->sceneObject().name());
        } else if (world.clock().timeScale <= 0.0f) {
            world.clock().timeScale = 1.0f;
            step();
        }
    }

    // The scene's DefeatManager, with one added to the display's canvas where
    // the scene holds none (started, and the game going on): defeats then
    // freeze the game and restart it.
    DefeatManager& defeats() {
        if (auto* defeat = defeatManager()) return *defeat;
        auto& defeat = world.findWithTag("UiManager")->addComponent<DefeatManager>();
        defeat.uiManager = hud();
        step();
        defeat.ResumeGame();
        return defeat;
    }
    DefeatManager* defeatManager() {
        SceneObject* canvas = world.findWithTag("UiManager");
        return canvas ? canvas->getComponent<DefeatManager>() : nullptr;
    }

    SceneObject& player() { return *world.findWithTag("Player"); }
    // Every live object whose name begins with `prefix`.
    std::vector<SceneObject*> named(const std::string& prefix) const {
        std::vector<SceneObject*> found;
        for (const auto& o : world.objects())
            if (o->nameStartsWith(prefix) && !o->isBeingDestroyed()) found.push_back(o.get());
        return found;
    }
};

}  // namespace dj::testing
