#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EndlessScroll.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/art/GameSounds.h"
#include "game/core/DataManager.h"
#include "game/core/GameSession.h"
#include "game/core/TranslatorManager.h"
#include "game/hud/UiManager.h"
#include "game/player/DefeatManager.h"
#include "game/scene/Carousels.h"
#include "game/scene/Catalogue.h"
#include "game/scene/Hud.h"
#include "game/scene/Managers.h"
#include "game/selection/CharacterManager.h"
#include "game/selection/LevelManager.h"
#include "game/selection/LevelSelector.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"
#include "support/EngineFixture.h"

namespace dj::testing {

// A "GameScene" for the carousels, registered so that a play click really
// reloads it: the managers and the music holder, the real heads-up display
// with the defeat screen's DefeatManager on its canvas, the player with a
// LevelSelector of the catalogue's 30 characters and 10 worlds, and the real
// carousels, their buttons on the display's canvas and wired to the
// DefeatManager as the game wires them. The game waits (time scale 0), as
// behind the start panel.
class CarouselSceneFixture : public EngineFixture {
  protected:
    GameSession session;
    CarouselSceneFixture() {
        device.setLanguage("en");
        world.screen().setSize({540.0f, 960.0f});
        world.registerScene("GameScene", [this](World& w) { build(w); });
    }

    // Loads the scene and runs its first frame.
    void load() {
        world.loadSceneNow("GameScene");
        step();
    }
    // Loads it with `stars` stars in the record and on the star counter.
    void loadWithStars(int stars) {
        load();
        record().currentStars = stars;
        load();
    }

    GameProgressData& record() { return DataManager::instance->progress; }
    GameProgressData saved() const {
        const auto bytes = nrbf::readFile((dataDir / "GameProgress.dat").string());
        return bytes ? nrbf::decodeProgress(bytes.value()).value() : GameProgressData{};
    }

    Carousels& carousels() { return *carousels_; }
    CharacterManager& characterManager() { return carousels().characters; }
    LevelManager& levelManager() { return carousels().levels; }
    ui::Text& starCounter() { return *world.findWithTag("StarCounter")->getComponent<ui::Text>(); }
    SceneObject& player() { return *world.findWithTag("Player"); }
    LevelSelector& selector() { return *player().getComponent<LevelSelector>(); }

    // A finger on the middle of a UI object, and the frame that sees it.
    void press(SceneObject& object) {
        tap(ui::RectTransform::of(object).screenRect().center());
        step();
    }
    void press(ui::Button& button) { press(button.sceneObject()); }
    // Opens a carousel with its button and waits for its row's first evaluation.
    void open(ui::Button& button) {
        press(button);
        step(3);
    }

    // A finger drawn sideways by `dx` window pixels over `frames` frames from
    // `from`, then lifted.
    void drag(Vec2 from, float dx, int frames) {
        world.input().press(from);
        step();
        for (int i = 1; i <= frames; ++i) {
            world.input().move({from.x + dx * static_cast<float>(i) / static_cast<float>(frames), from.y});
            step();
        }
        world.input().release();
        step();
    }
    // The middle of a carousel's row, in window pixels.
    static Vec2 rowMiddle(const Carousel& manager) {
        return ui::RectTransform::of(manager.scrollRect->sceneObject()).screenRect().center();
    }
    // Frames until the row rests with an item in the middle (at most `frames`).
    int settle(const Carousel& manager, int frames = 300) {
        const auto& endless = *manager.scrollRect->sceneObject().getComponent<ui::EndlessScroll>();
        for (int i = 0; i < frames; ++i) {
            if (!manager.scrollRect->dragging() && manager.scrollRect->velocity() == 0.0f &&
                std::abs(endless.centerOffset()) < 0.5f)
                return i;
            step();
        }
        return frames;
    }
    // The row's item named `name`.
    static SceneObject* item(const Carousel& manager, const std::string& name) {
        for (SceneObject* child : manager.scrollRect->content->sceneObject().children())
            if (child->name() == name) return child;
        return nullptr;
    }
    static bool playFace(const ui::Button& button) { return button.sceneObject().child(0)->activeSelf(); }
    static bool buyFace(const ui::Button& button) { return button.sceneObject().child(1)->activeSelf(); }

    // How often a clip named `name` was played once on top.
    int played(const std::string& name) const {
        int n = 0;
        for (const auto& e : audio.events()) n += e.action == "oneshot" && e.clip == name;
        return n;
    }
    // The clips played once on top, in order.
    std::vector<std::string> oneShots() const {
        std::vector<std::string> clips;
        for (const auto& e : audio.events())
            if (e.action == "oneshot") clips.push_back(e.clip);
        return clips;
    }

    int loads = 0;

  private:
    static const GameSounds& sounds() {
        static const GameSounds made = GameSounds::make();
        return made;
    }

    void build(World& w) {
        ++loads;
        buildManagers(w, session, nullptr);
        const Hud hud = buildHud(w);
        auto& defeat = hud.manager.sceneObject().addComponent<DefeatManager>();
        defeat.uiManager = hud.manager;
        defeat.btnClickClip = sounds().click;

        SceneObject& p = w.createObject("Player");
        p.setTag("Player");
        auto& levelSelector = p.addComponent<LevelSelector>();
        for (const CharacterEntry& c : characters())
            levelSelector.charactersGO.push_back({c.name, [sprite = c.idle](SceneObject& visual) {
                                                      visual.addComponent<SpriteRenderer>().sprite = sprite;
                                                  }});
        for (const LevelWorld& l : levelWorlds()) {
            SceneObject& level = w.createObject(l.name);
            w.createObject("Background", &level).addComponent<SpriteRenderer>().sprite = l.background;
            level.setActive(levelSelector.levelsGO.empty());
            levelSelector.levelsGO.emplace_back(level);
        }

        carousels_.emplace(buildCarousels(w, hud.manager.sceneObject(), sounds()));
        if (auto* wired = hud.manager.sceneObject().getComponent<DefeatManager>()) carousels_->wire(*wired);
    }

    std::optional<Carousels> carousels_;
};

}  // namespace dj::testing
