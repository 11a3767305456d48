/*
 * Clicks the sound and pause buttons of a running scene and checks that volume, icons, clock and
 * stored choice agree. The two icons are asserted separately, since exactly one of them must show.
 * The stored choice is read both from record() and from saved(), and the last test goes the other
 * way, from a changed record to the scene that loads with it.
 */
#include <gtest/gtest.h>

#include "support/GameSceneFixture.h"

namespace dj::testing {
namespace {

// The sound and pause buttons, pressed as a finger presses them.
class SoundPauseTest : public GameSceneFixture {
  protected:
    SoundPauseTest() { play(); }
    bool soundOnShown() { return hud().soundOn->activeSelf(); }
    bool soundOffShown() { return hud().soundOff->activeSelf(); }
    // The state is read from the button's child at index 1, so these tests depend on the order of
    // its children.
    bool paused() { return object("PausePlay").child(1)->activeSelf(); }
};

TEST_F(SoundPauseTest, TheSoundButtonSwitchesSoundAndSavesTheChoice) {
    ASSERT_TRUE(soundOnShown());
    ASSERT_FALSE(soundOffShown());
    click("SoundOnOff");
    EXPECT_FLOAT_EQ(audio.globalVolume(), 0.0f);
    EXPECT_FALSE(soundOnShown());
    EXPECT_TRUE(soundOffShown());
    EXPECT_FALSE(saved().isSoundOn);
    click("SoundOnOff");
    EXPECT_FLOAT_EQ(audio.globalVolume(), 1.0f);
    EXPECT_TRUE(soundOnShown());
    EXPECT_TRUE(saved().isSoundOn);
    EXPECT_FALSE(controller().isStarted) << "a tap on the controls does not start the run";
}

// A pause mutes and shows the muted icon, but never writes the player's sound
// choice: resuming gives back exactly the choice made before.
TEST_F(SoundPauseTest, PauseMutesAndResumeRestoresThePlayersSoundChoice) {
    // Both rounds click: the scene starts with sound on, so the round for false switches it off,
    // and the round for true finds it off and switches it back.
    for (const bool soundWanted : {false, true}) {
        if (soundOnShown() != soundWanted) click("SoundOnOff");
        ASSERT_EQ(record().isSoundOn, soundWanted);

        click("PausePlay");
        EXPECT_TRUE(paused());
        EXPECT_FLOAT_EQ(world.clock().timeScale, 0.0f);
        EXPECT_FLOAT_EQ(audio.globalVolume(), 0.0f);
        EXPECT_TRUE(soundOffShown());
        EXPECT_FALSE(soundOnShown());
        EXPECT_TRUE(hud().pausePanel->activeSelf());
        EXPECT_EQ(record().isSoundOn, soundWanted) << "pausing keeps the choice";

        click("PausePlay");
        EXPECT_FALSE(paused());
        EXPECT_FLOAT_EQ(world.clock().timeScale, 1.0f);
        EXPECT_FLOAT_EQ(audio.globalVolume(), soundWanted ? 1.0f : 0.0f) << "sound wanted " << soundWanted;
        EXPECT_EQ(soundOnShown(), soundWanted);
        EXPECT_EQ(soundOffShown(), !soundWanted);
        EXPECT_FALSE(hud().pausePanel->activeSelf());
        EXPECT_EQ(record().isSoundOn, soundWanted);
        EXPECT_EQ(saved().isSoundOn, soundWanted);
    }
}

TEST_F(SoundPauseTest, TheGameStandsStillWhilePaused) {
    click("PausePlay");
    SceneObject* platform = nullptr;
    // The last match wins and the start platform is passed over; the assertion below ends the test
    // before a null pointer is used.
    for (const auto& o : world.objects())
        if (o->nameStartsWith("Platform_") && o->name() != "Platform_Start") platform = o.get();
    ASSERT_TRUE(platform);
    const Vec2 before = platform->position();
    step(30);
    EXPECT_EQ(platform->position(), before);
    tap();  // the play field, while paused: no start
    step();
    EXPECT_FALSE(controller().isStarted);
}

TEST_F(SoundPauseTest, ASceneStartsWithTheSavedSoundChoice) {
    // Set in the record and not by a click, so volume and icons can only follow from the scene
    // load.
    record().isSoundOn = false;
    world.loadSceneNow("GameScene");
    step();
    EXPECT_FLOAT_EQ(audio.globalVolume(), 0.0f);
    EXPECT_TRUE(soundOffShown());
    EXPECT_FALSE(soundOnShown());
}

}  // namespace
}  // namespace dj::testing
