#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameSession.h"
#include "game/core/Translator.h"
#include "game/core/TranslatorManager.h"
#include "game/core/Tuning.h"
#include "game/hud/UiManager.h"
#include "game/player/AdDefeatManager.h"
#include "game/player/Controller.h"
#include "game/player/DefeatManager.h"
#include "game/player/FallManager.h"
#include "game/selection/LevelSelector.h"
#include "game/services/AdsManager.h"
#include "nrbf/ProgressCodec.h"
#include "nrbf/SaveFile.h"
#include "support/EngineFixture.h"
#include "support/ScriptedAds.h"

namespace dj::testing {

// A small "GameScene" for the end of a run, registered so that a restart
// really reloads it: the record, the bus, the ads manager over scripted ads,
// the music holder, a canvas tagged "UiManager" with UiManager and
// DefeatManager (the start panel with its play, video and character buttons,
// the in-run display, the defeat screen and the continue offer with its
// AdDefeatManager and its groups for the continue for stars and for none), and the player standing on a still
// platform: Controller, LevelSelector of 30 characters, side areas, the camera with the fall area. The
// character visual is the player's last child once the camera and the background are detached, as in the
// game.
class DefeatSceneFixture : public EngineFixture {
  protected:
    // What the game keeps for the app; the world is lent it.
    GameSession session;
    DefeatSceneFixture() {
        device.setLanguage("en");
        world.screen().setSize({540.0f, 960.0f});
        world.setAds(&ads);
        world.registerScene("GameScene", [this](World& w) { build(w); });
    }

    // Loads the scene and runs its first frame: the game waits for play.
    void load() {
        // Loading only builds the objects; the step after it runs their first frame.
        world.loadSceneNow("GameScene");
        step();
    }
    // Loads it and presses play.
    void play() {
        // The button exists only once the scene is loaded, and press() runs one more frame, so
        // play() takes two frames in all.
        load();
        press(*defeat().resumeBtn);
    }

    // The name is what played() counts by, so each clip a test wants to tell apart needs its own.
    static ClipPtr clip(const std::string& name) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->length = 0.2f;
        return c;
    }

    DefeatManager& defeat() { return *world.findWithTag("UiManager")->getComponent<DefeatManager>(); }
    UiManager& hud() { return *world.findWithTag("UiManager")->getComponent<UiManager>(); }
    SceneObject& player() { return *world.findWithTag("Player"); }
    Controller& controller() { return *player().getComponent<Controller>(); }
    RigidBody& body() { return *player().getComponent<RigidBody>(); }
    SceneObject& offerScreen() { return *defeat().adDefeatScreen; }
    SceneObject& resultScreen() { return *defeat().defeatScreen; }
    // The run ended: its result is up over the frozen game, the scene not reloaded.
    bool showsTheResult() {
        return resultScreen().activeSelf() && !offerScreen().activeSelf() && loads == 1 &&
               world.clock().timeScale == 0.0f;
    }
    AdDefeatManager& offer() { return *offerScreen().getComponent<AdDefeatManager>(); }
    SceneObject& fallArea() { return *world.findWithTag("FallManager"); }
    GameProgressData& record() { return DataManager::instance->progress; }
    GameProgressData saved() const {
        const auto bytes = nrbf::readFile((dataDir / "GameProgress.dat").string());
        return bytes ? nrbf::decodeProgress(bytes.value()).value() : GameProgressData{};
    }

    // A finger on the centre of a button, and the frame that sees it.
    void press(ui::Button& button) {
        // The position is worked out at the moment of the press, and the press goes through the
        // event system rather than straight to onClick. A button that is covered or hidden is
        // therefore not a fair target.
        tap(ui::RectTransform::of(button.sceneObject()).screenRect().center());
        step();
    }
    // Frames of real time, whatever the time scale.
    void wait(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // How often a clip named `name` was played once on top.
    int played(const std::string& name) const {
        int n = 0;
        // The comparison counts as 1 or 0. Events with another action are left out, even for the
        // same clip.
        for (const auto& e : audio.events()) n += e.action == "oneshot" && e.clip == name;
        return n;
    }
    // Both clips are in fallClips, so a test can count falls without knowing which of the two was
    // played.
    int fallSounds() const { return played("fall_a") + played("fall_b"); }

    // Where the player's feet stand at the start, on top of "Platform_Start".
    static constexpr float kGroundTop = 0.0f;

    // The world keeps a pointer to this. TearDown drops the world first, so the pointer does not
    // outlive the object.
    ScriptedAds ads;
    // Counts the runs of build(): 1 after load(), 2 after one restart.
    int loads = 0;
    // The UI's event system made before the player, so that it sees each
    // press first; otherwise after it, as in the game.
    bool uiFirst = false;

  private:
    // Position and size are in canvas units, and the position is relative to the element's anchor.
    ui::RectTransform& element(World& w, const std::string& name, SceneObject* parent, Vec2 at, Vec2 size) {
        ui::RectTransform& rt = ui::RectTransform::create(w, name, parent);
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return rt;
    }
    // Every button is 300 by 120, which sets how close two may stand. Play at y -200 and video at
    // y -400 have centres 200 apart, which leaves a gap of 80, so a press on one cannot land on
    // the other.
    ui::Button& button(World& w, const std::string& name, SceneObject* parent, Vec2 at) {
        SceneObject& o = element(w, name, parent, at, {300.0f, 120.0f}).sceneObject();
        o.addComponent<ui::Image>();
        return o.addComponent<ui::Button>();
    }
    ui::Text& label(World& w, const std::string& name, SceneObject* parent, const std::string& text) {
        auto& t = element(w, name, parent, {}, {300.0f, 80.0f}).sceneObject().addComponent<ui::Text>();
        t.text = text;
        // Labels sit on top of buttons, right where press() aims. As raycast targets they could
        // take the press in the button's place.
        t.raycastTarget = false;
        return t;
    }

    void build(World& w) {
        ++loads;
        w.clock().fixedDeltaTime = tuning::kFixedDeltaTime;
        if (uiFirst) w.createObject("EventSystem").addComponent<ui::EventSystem>();
        w.createObject("DataManager").addComponent<DataManager>(session);
        w.createObject("EventManager").addComponent<EventManager>();
        w.createObject("AdsManager").addComponent<AdsManager>();

        SceneObject& music = w.createObject("Music");
        music.setTag("Music");
        auto& theme = music.addComponent<AudioSource>();
        theme.clip = clip("theme");
        theme.loop = true;
        w.createObject("Effects", &music).addComponent<AudioSource>();

        // The canvas.
        SceneObject& canvas = w.createObject("Canvas");
        canvas.setTag("UiManager");
        canvas.addComponent<ui::RectTransform>();
        canvas.addComponent<ui::Canvas>();
        SceneObject& scorePanel =
            element(w, "ScorePanel", &canvas, {0.0f, 800.0f}, {280.0f, 170.0f}).sceneObject();
        ui::Text& score = label(w, "Score", &scorePanel, "0");
        ui::Text& stars = label(w, "Stars", &canvas, "");
        stars.sceneObject().setTag("StarCounter");
        SceneObject& countdown = element(w, "Countdown", &canvas, {}, {600.0f, 400.0f}).sceneObject();
        label(w, "Number", &countdown, "");
        countdown.setActive(false);

        SceneObject& startPanel = element(w, "StartPanel", &canvas, {}, {1080.0f, 1920.0f}).sceneObject();
        ui::Button& playButton = button(w, "resumeBtn", &startPanel, {0.0f, -200.0f});
        ui::Button& videoButton = button(w, "adBtn", &startPanel, {0.0f, -400.0f});
        ui::Button& characterButton = button(w, "characterBtn", &startPanel, {-300.0f, -600.0f});
        SceneObject& hint =
            element(w, "Hint", &characterButton.sceneObject(), {}, {100.0f, 60.0f}).sceneObject();
        label(w, "Count", &hint, "");
        label(w, "Change", &characterButton.sceneObject(), "")
            .sceneObject()
            .addComponent<Translator>("character_unlock");
        ui::Button& levelButton = button(w, "levelBtn", &startPanel, {300.0f, -600.0f});
        ui::Button& buyPlayButton = button(w, "buyPlayBtn", &startPanel, {0.0f, 300.0f});
        element(w, "PlayState", &buyPlayButton.sceneObject(), {}, {100.0f, 60.0f})
            .sceneObject()
            .setActive(false);

        SceneObject& gameplay = element(w, "Gameplay", &canvas, {}, {1080.0f, 1920.0f}).sceneObject();
        SceneObject& gameplayGui = element(w, "GameplayGUI", &gameplay, {}, {1080.0f, 1920.0f}).sceneObject();
        gameplay.setActive(false);
        SceneObject& defeatScreen = element(w, "DefeatScreen", &canvas, {}, {1080.0f, 1920.0f}).sceneObject();
        ui::Button& playAgain = button(w, "PlayAgain", &defeatScreen, {0.0f, -200.0f});
        defeatScreen.setActive(false);

        SceneObject& offerScreen =
            element(w, "AdDefeatScreen", &canvas, {}, {1080.0f, 1920.0f}).sceneObject();
        label(w, "Question", &offerScreen, "Continue?");
        ui::Button& watch = button(w, "WatchBtn", &offerScreen, {0.0f, 0.0f});
        ui::Button& close = button(w, "CloseBtn", &offerScreen, {0.0f, -300.0f});
        // The other ways to continue; the video's content stays whatever is offered.
        SceneObject& starsWay = element(w, "StarsWay", &offerScreen, {}, {1080.0f, 1920.0f}).sceneObject();
        ui::Button& payStars = button(w, "StarsBtn", &starsWay, {0.0f, 300.0f});
        SceneObject& noWay = element(w, "NoWay", &offerScreen, {}, {1080.0f, 1920.0f}).sceneObject();
        label(w, "NoContinue", &noWay, "No video, nor enough stars");
        offerScreen.setActive(false);

        auto& hudManager = canvas.addComponent<UiManager>();
        hudManager.currentScoreText = score;
        hudManager.totalStarsTxt = stars;
        hudManager.continueCountdown = countdown;
        auto& defeatManager = canvas.addComponent<DefeatManager>();
        defeatManager.uiManager = hudManager;
        defeatManager.defeatScreen = defeatScreen;
        defeatManager.playAgainBtn = playAgain;
        defeatManager.gameplayGUI = gameplayGui;
        defeatManager.adBtn = videoButton;
        defeatManager.characterBtn = characterButton;
        defeatManager.levelBtn = levelButton;
        defeatManager.resumeBtn = playButton;
        defeatManager.buyPlayBtn = buyPlayButton;
        defeatManager.btnClickClip = clip("click");
        defeatManager.adSuccessClip = clip("success");
        defeatManager.adDefeatScreen = offerScreen;
        defeatManager.fallClips = {clip("fall_a"), clip("fall_b")};
        auto& offerManager = offerScreen.addComponent<AdDefeatManager>();
        offerManager.uiManager = hudManager;
        offerManager.adClose = close;
        offerManager.countdownTickClip = clip("tick");
        Ref<AdDefeatManager> offerRef(offerManager);
        watch.onClick.addListener([offerRef] {
            if (offerRef) offerRef->AdBtnClicked();
        });
        offerManager.starsWay = starsWay;
        offerManager.noWay = noWay;
        offerManager.starsBtn = payStars;
        payStars.onClick.addListener([offerRef] {
            if (offerRef) offerRef->StarsClicked();
        });

        // The ground, and the player standing on it.
        SceneObject& ground = w.createObject("Platform_Start");
        ground.setPosition({0.0f, kGroundTop - tuning::kStartPlatformBox.y * 0.5f});
        ground.addComponent<BoxCollider>(tuning::kStartPlatformBox);

        SceneObject& p = w.createObject("Player");
        p.setTag("Player");
        p.setPosition({0.0f, kGroundTop + tuning::kContactGap + tuning::kPlayerBox.y * 0.5f});
        auto& rb = p.addComponent<RigidBody>();
        rb.setMass(tuning::kPlayerMass);
        p.addComponent<BoxCollider>(tuning::kPlayerBox);
        p.addComponent<SpriteRenderer>().sprite = "shadow";
        auto& animator = p.addComponent<Animator>();
        animator.addState({"Idle", 1.0f, true, ""});
        animator.addState({"Jump", 0.5f, false, "Idle"});
        animator.addState({"Character Idle - continuous", 1.0f, true, ""});
        animator.addTransition({"jump", "", "Jump"});
        for (const char* side : {"Left", "Right"}) {
            SceneObject& area = w.createObject(side, &p);
            const float sx =
                std::string(side) == "Left" ? -tuning::kSideAreaOffset.x : tuning::kSideAreaOffset.x;
            area.setLocalPosition({sx, tuning::kSideAreaOffset.y});
            area.addComponent<BoxCollider>(tuning::kSideAreaSize, Vec2{}, true);
        }
        SceneObject& cameraObject = w.createObject("Main Camera", &p);
        cameraObject.setTag("MainCamera");
        cameraObject.setLocalPosition(tuning::kCameraOffset);
        auto& camera = cameraObject.addComponent<Camera>();
        camera.orthographicSize = tuning::kOrthographicSize;
        SceneObject& fall = w.createObject("FallManager", &cameraObject);
        fall.setTag("FallManager");
        fall.addComponent<BoxCollider>(camera.viewSize(), Vec2{}, true);
        fall.addComponent<FallManager>();

        SceneObject& level = w.createObject("Level_1");
        w.createObject("Background", &level);
        auto& selector = p.addComponent<LevelSelector>();
        for (int k = 1; k <= 30; ++k)
            selector.charactersGO.push_back({"Character_" + std::to_string(k), [](SceneObject&) {}});
        selector.levelsGO.emplace_back(level);

        auto& c = p.addComponent<Controller>();
        c.uiManager = &hudManager;
        c.adDefeatManager = &offerManager;

        if (!uiFirst) w.createObject("EventSystem").addComponent<ui::EventSystem>();
    }
};

}  // namespace dj::testing
