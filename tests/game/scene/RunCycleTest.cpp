// The end of a run in the real "GameScene": a defeat, the continue offer,
// the revival and its countdown, the defeat screen and the reload into the
// next run, dressed in the chosen character and world.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/ButtonManager.h"
#include "game/hud/ButtonsInteraction.h"
#include "game/hud/Click.h"
#include "game/player/AdDefeatManager.h"
#include "game/selection/LevelSelector.h"
#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

// The accessors look their objects up afresh on each call, because a scene load replaces the
// player, the HUD and the managers. A reference one of them returned must not be kept over a load;
// the tests hold a Ref where they need to see whether the old object went. They dereference
// without checking, so the scene has to be loaded first.
class RunCycleTest : public GameSceneFixture {
  protected:
    DefeatManager& defeat() { return *world.findWithTag("UiManager")->getComponent<DefeatManager>(); }
    SceneObject& player() { return *world.findWithTag("Player"); }
    LevelSelector& selector() { return *player().getComponent<LevelSelector>(); }
    SceneObject& offerScreen() { return *defeat().adDefeatScreen; }
    AdDefeatManager& offer() { return *offerScreen().getComponent<AdDefeatManager>(); }
    SceneObject& countdown() { return *hud().continueCountdown; }
    std::string countdownText() { return countdown().child(0)->getComponent<ui::Text>()->text; }
    // Frames of real time, whatever the time scale.
    void wait(double seconds) { step(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Taps the middle of the object's rectangle on the screen, so the object has to be laid out
    // and reachable there, then runs one frame for the press to take effect before the caller
    // looks.
    void press(const std::string& name) {
        tap(ui::RectTransform::of(object(name)).screenRect().center());
        step();
    }
    // Counts one-shot events only, by exact clip name; events with another action, even for the
    // same clip, add nothing.
    int played(const std::string& name) const {
        int n = 0;
        for (const auto& e : audio.events()) n += e.action == "oneshot" && e.clip == name;
        return n;
    }
    // The start platform taken away under the waiting player, and the run
    // started: it falls out of the view.
    void fall() {
        // The platform has to go before the tap, since the player stands on it. Call play() first:
        // the tap starts the run only once play has been pressed.
        world.destroy(object("Platform_Start"));
        tap();
        step();
        // Stops at the first frame that reports the defeat, so the callers' waits are measured
        // from there. 240 frames are four seconds at 60 a second.
        for (int i = 0; i < 240 && !defeat().IsDead(); ++i) step();
        ASSERT_TRUE(defeat().IsDead()) << "no fall";
    }
};

TEST_F(RunCycleTest, ThePlayerWearsTheChosenCharacterInTheChosenWorld) {
    ASSERT_EQ(selector().charactersGO.size(), 30u);
    ASSERT_EQ(selector().levelsGO.size(), 10u);
    // Before any choice is applied only the first level is active. Names count from one and
    // indices from zero, so Level_10 is index 9.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(selector().levelsGO[k]->name(), "Level_" + std::to_string(k + 1));
        EXPECT_EQ(selector().levelsGO[k]->activeSelf(), k == 0) << "as stored";
        EXPECT_EQ(selector().levelsGO[k]->child(0)->name(), "Background");
    }
    struct Case {
        const char* character;
        const char* level;
        int world;
    };
    // The last case names a level outside Level_1 to Level_10, and a number above the 30
    // characters in the list: the first world must show and a character must still be drawn.
    for (const Case& c : {Case{"Character_1", "Level_1", 0}, Case{"Character_7", "Level_10", 9},
                          Case{"Character_31", "Level_0", 0}}) {
        // The choice is recorded before the load because the new scene dresses its player from it.
        // From the load on, player() and selector() return the new scene's objects.
        record().currentCharacter = c.character;
        record().currentLevel = c.level;
        world.loadSceneNow("GameScene");
        step();
        for (int k = 0; k < 10; ++k) EXPECT_EQ(selector().levelsGO[k]->activeSelf(), k == c.world) << c.level;
        // The player's own drawing, and the visual under it, where the
        // animations find its drawing.
        EXPECT_TRUE(player().getComponent<SpriteRenderer>());
        SceneObject* visual = selector().characterVisual();
        ASSERT_TRUE(visual);
        EXPECT_EQ(visual->parent(), &player());
        EXPECT_EQ(visual->name(), "character");
        SceneObject* body = visual->findChild("Body");
        ASSERT_TRUE(body && body->getComponent<SpriteRenderer>());
        EXPECT_NEAR(body->position().y - player().position().y, 0.14f, 1e-4f) << "drawn where it stands";
        EXPECT_EQ(selector().activeLevelGOBackground->parent(), &player());
        EXPECT_TRUE(player().getComponent<Animator>()->hasState("Character Idle - continuous"));
    }
}

// The figure the knock-back tilts is the character, once the camera and the
// backdrop have been let go.
TEST_F(RunCycleTest, AFallEndsTheRunWithTheOfferClosingItShowsTheResultAndPlayAgainStartsTheNextRun) {
    play();
    SceneObject* visual = selector().characterVisual();
    fall();
    // With the camera and the backdrop no longer under the player, the character is left as the
    // last child. The plain pointer taken before the fall still holds, as no scene was loaded in
    // between.
    EXPECT_EQ(player().child(player().childCount() - 1), visual);
    EXPECT_FALSE(world.findWithTag("MainCamera")->parent());
    // Either sound may accompany the fall; a sum of one means exactly one of them played, and
    // once.
    EXPECT_EQ(played("fall_tumble") + played("fall_womp"), 1);
    wait(0.6);
    EXPECT_TRUE(offerScreen().activeSelf());
    EXPECT_EQ(world.clock().timeScale, 0.0f);
    EXPECT_FALSE(player().getComponent<SpriteRenderer>()->enabled()) << "its own drawing goes";
    // Of four seconds 3.9 are left after a wait of 0.6, so the offer opened about half a second
    // after the defeat. Its clock runs although the time scale is 0.
    EXPECT_NEAR(offer().offerTimeLeft(), 3.9, 0.05);

    // A Ref turns false when its object is destroyed, so it tells a reload from a result screen
    // that stays, where a plain pointer would dangle.
    const Ref<DefeatManager> before(defeat());
    press("adClose");
    EXPECT_EQ(played("click"), 2);  // play, and the close button
    wait(2.0);
    ASSERT_TRUE(before) << "the result stays";
    SceneObject& card = *defeat().defeatScreen->findChild("Card");
    EXPECT_TRUE(card.activeInHierarchy());
    EXPECT_EQ(card.findChild("Title")->getComponent<ui::Text>()->text, "Game over");
    EXPECT_EQ(card.findChild("Score")->getComponent<ui::Text>()->text, "0");
    EXPECT_EQ(card.findChild("Best")->getComponent<ui::Text>()->text, "BEST: 0");
    EXPECT_EQ(card.findChild("Timing")->getComponent<ui::Text>()->text, "") << "no timed landing";
    EXPECT_EQ(saved().lastScore, 0);
    press("PlayAgain");
    step();
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_EQ(world.clock().timeScale, 1.0f) << "and the run is under way";
    EXPECT_FALSE(playButton(world)) << "without the start panel";
}

TEST_F(RunCycleTest, TheOfferRunsOutAfterFourSecondsAndItsRingEmptiesMeanwhile) {
    play();
    fall();
    wait(0.6);
    ASSERT_TRUE(offerScreen().activeSelf());
    SceneObject& ring = *offerScreen().findChild("Card")->findChild("TimeRing");
    // A dot counts as lit only at nearly full alpha, so one that is partly faded is already out.
    auto lit = [&] {
        int n = 0;
        for (SceneObject* dot : ring.children()) n += dot->getComponent<ui::Image>()->color.a > 0.99f;
        return n;
    };
    const int dots = ring.childCount();
    ASSERT_GE(dots, 12);
    int last = dots;
    for (int second = 1; second <= 3; ++second) {
        wait(1.0);
        const int now = lit();
        const double left = offer().offerTimeLeft();
        EXPECT_LT(now, last) << second;
        // The lit share follows the time left. With 12 dots and 2.9 of 4 seconds left, 8.7 dots
        // are due, so 8, 9 or 10 pass; the margin covers rounding and a dot in mid-fade.
        EXPECT_NEAR(now, left / AdDefeatManager::kOfferSeconds * dots, 1.5) << "at " << left << " s left";
        last = now;
    }
    // About 0.9 seconds were left after the third wait, so this one runs past the end.
    wait(1.1);
    EXPECT_TRUE(defeat().defeatScreen->activeSelf()) << "ran out: the result";
}

// The finished video: the countdown, large in the middle, ticks 3, 2, 1 and
// says go; the next defeat shows the result, which stays.
TEST_F(RunCycleTest, AFinishedVideoRevivesAfterTheCountdownAndTheNextDefeatShowsTheResult) {
    ads.ready["rewardedVideo"] = true;  // as the offer opens
    play();
    fall();
    wait(0.6);
    press("WatchBtn");
    ASSERT_EQ(ads.shown.size(), 1u);
    EXPECT_FALSE(offerScreen().findChild("Card")->activeInHierarchy()) << "the offer's content went";
    ads.finish("rewardedVideo", ShowResult::Finished);
    step();
    const Ref<DefeatManager> before(defeat());
    const Ref<SceneObject> screen(defeat().defeatScreen);
    // The result screen, with its words.
    bool drawn = false;
    // Looks at the result as frames are drawn, since a reload could remove it before the test
    // checks. The callback holds references to this test's locals.
    world.onDraw = [&](World&) {
        if (!screen || !screen->activeInHierarchy()) return;
        drawn = screen->findChild("Card")->findChild("Title")->getComponent<ui::Text>()->text == "Game over";
    };
    EXPECT_TRUE(countdown().activeSelf());
    EXPECT_NE(countdown().parent(), &offerScreen());
    EXPECT_EQ(countdownText(), "3");
    EXPECT_FALSE(defeat().IsDead());
    // The view is 540 wide with its middle at 270, so the number's centre must lie left of 210 and
    // its width be at least 108.
    const PixelRect number = ui::RectTransform::of(countdown()).screenRect();
    EXPECT_LT(number.center().x, 270.0f - 60.0f) << "beside the character, left of the middle";
    EXPECT_GE(number.w, 540.0f * 0.2f) << "large";
    wait(1.0);
    EXPECT_EQ(countdownText(), "2");
    wait(1.0);
    EXPECT_EQ(countdownText(), "1");
    EXPECT_EQ(played("countdown_tick"), 3);
    wait(1.0);
    EXPECT_EQ(countdownText(), "GO!");
    EXPECT_EQ(world.clock().timeScale, 1.0f);
    wait(1.0);
    EXPECT_FALSE(countdown().activeSelf());

    // The next defeat, if none has come yet: as the fall area reports one.
    if (before && !before->IsDead()) before->ConfigureDefeatGUI(world.findWithTag("FallManager"), "None");
    for (int i = 0; i < 60 && before; ++i) step();
    // The world outlives this function's locals, so the callback that refers to them is taken off
    // before they go.
    world.onDraw = nullptr;
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(before) << "no reload until the player chooses";
}

TEST_F(RunCycleTest, EveryButtonShrinksUnderTheFingerThePauseResumesAndPlayAgainStartsTheGame) {
    step();
    int buttons = 0;
    for (const auto& o : world.objects()) {
        const auto* button = o->getComponent<ui::Button>();
        if (!button) continue;
        ++buttons;
        EXPECT_TRUE(o->getComponent<ButtonsInteraction>()) << o->name();
        EXPECT_EQ(button->pressedScale, 1.0f) << o->name() << " shrinks once, not twice";
    }
    // Keeps the loop above from passing because it found few buttons or none.
    EXPECT_GE(buttons, 12);
    SceneObject& again = *defeat().defeatScreen->findChild("Card")->findChild("PlayAgain");
    ASSERT_EQ(again.getComponent<ui::Button>(), defeat().playAgainBtn.get());
    const Ref<DefeatManager> before(defeat());
    // Invoked directly, because no defeat has opened the screen that holds this button.
    again.getComponent<ui::Button>()->onClick.invoke();
    step();
    EXPECT_FALSE(before);
    EXPECT_EQ(world.activeSceneName(), "GameScene");

    // Paused, the large button resumes; a new run can be started instead.
    play();
    press("PausePlay");
    ASSERT_EQ(world.clock().timeScale, 0.0f);
    press("Resume");
    EXPECT_EQ(world.clock().timeScale, 1.0f);
    EXPECT_FALSE(hud().pausePanel->activeSelf());
    EXPECT_TRUE(object("PausePlay").child(0)->activeSelf()) << "the toggle shows the pause sign again";
    press("PausePlay");
    ASSERT_EQ(world.clock().timeScale, 0.0f);
    SceneObject& restart = *hud().pausePanel->findChild("Restart");
    ASSERT_TRUE(restart.getComponent<Click>());
    // Taken after the first reload, so it refers to the manager of the run now paused.
    const Ref<DefeatManager> paused(defeat());
    press("Restart");
    step();
    EXPECT_FALSE(paused) << "a new run";
    ASSERT_TRUE(playButton(world, 0));
    EXPECT_EQ(audio.globalVolume(), 1.0f) << "no longer muted by the pause";
}

// With the switch for slower platforms the run is marked, climbs without
// the ghost of the best run, and ends on a best of its own: the progress
// record's best and last score stay those of full speed.
TEST_F(RunCycleTest, ASlowerRunIsMarkedAndKeepsABestOfItsOwn) {
    GhostTrack best;
    best.points = {{0.0f, -3.0f}, {0.0f, -2.0f}};
    best.score = 30;
    // A best run has to exist before the load; otherwise the missing ghost would prove nothing
    // about the slower setting. The same track brings the ghost back at the end.
    session.bestRun = best;
    session.settings.slowerPlatforms = true;
    world.loadSceneNow("GameScene");
    step();
    // Both values differ from each other and from the 7 scored below, so a write to either by the
    // slower run would show.
    record().topScore = 30;
    record().lastScore = 25;
    play();
    EXPECT_TRUE(hud().slowerMark->activeSelf());
    EXPECT_FALSE(hud().dailyMark->activeSelf());
    EXPECT_FALSE(world.find("Ghost"));
    fall();
    // Nothing was landed on, so the score is put into the HUD text by hand, before the result is
    // shown; the 7 expected below comes from here.
    hud().currentScoreText->text = "7";
    wait(0.6);
    press("adClose");
    SceneObject& card = *defeat().defeatScreen->findChild("Card");
    EXPECT_EQ(card.findChild("Title")->getComponent<ui::Text>()->text, "Slower platforms");
    EXPECT_TRUE(card.findChild("NewBest")->activeSelf()) << "beats the slower runs' best of 0";
    EXPECT_EQ(session.slowerBest.best(), 7);
    EXPECT_EQ(record().topScore, 30);
    EXPECT_EQ(record().lastScore, 25);
    // Read back from disk, to show that the slower best was saved and not only kept in the
    // session.
    std::ifstream file(dataDir / "SlowerBest.txt");
    std::string kept;
    std::getline(file, kept);
    EXPECT_EQ(kept, "7");

    session.settings.slowerPlatforms = false;
    world.loadSceneNow("GameScene");
    step();
    EXPECT_FALSE(hud().slowerMark->activeSelf());
    EXPECT_TRUE(world.find("Ghost")) << "a normal run has the ghost";
}

}  // namespace
}  // namespace dj::testing
