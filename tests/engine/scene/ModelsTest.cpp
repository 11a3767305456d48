/*
 * Checks pointer input, the animator and audio sources through what they report after short
 * scripted sequences. The input test works on a bare Input, while the others build objects in the
 * fixture's world. Animator time is moved directly with advance() or through step(), which applies
 * the world's time scale. Audio tests read the event list the fixture's backend keeps, so the
 * order of calls on a source decides what they find.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

TEST(InputTest, PressAndReleaseWithinOneFrameStillCounts) {
    Input input;
    input.press({10.0f, 20.0f});
    input.release();
    // Both edges arrive before the frame begins, so this frame reports down and up together, with
    // held already false. The next beginFrame() clears the press.
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (Vec2{10.0f, 20.0f}));
    input.beginFrame();
    EXPECT_FALSE(input.pointerDown());
}

class ModelsTest : public EngineFixture {};

TEST_F(ModelsTest, AnimatorFollowsTriggersAndStateLengths) {
    auto& anim = world.createObject("Player").addComponent<Animator>();
    anim.addState({"Idle", 1.0f, true, ""});
    anim.addState({"Jump", 0.5f, false, "Idle"});
    anim.addState({"Splash", 0.4f, false, ""});
    anim.addTransition({"jump", "", "Jump"});
    std::vector<std::string> entered;
    anim.onStateEntered = [&](Animator&, const AnimState& s) { entered.push_back(s.name); };

    EXPECT_EQ(anim.currentState(), "Idle");
    // The trigger changes state at once, with no advance() in between.
    anim.setTrigger("jump");
    EXPECT_EQ(anim.currentState(), "Jump");
    EXPECT_FLOAT_EQ(anim.currentStateLength(), 0.5f);
    anim.advance(0.6f);  // runs out and goes back to Idle
    EXPECT_EQ(anim.currentState(), "Idle");
    // The overshoot carries into the next state: 0.6 s less Jump's 0.5 s leaves 0.1 s in Idle.
    EXPECT_NEAR(anim.stateTime(), 0.1f, 1e-5f);

    anim.play("Splash");
    anim.advance(5.0f);  // a state without a next one holds its last moment
    EXPECT_EQ(anim.currentState(), "Splash");
    anim.rebind();
    EXPECT_EQ(anim.currentState(), "Idle");
    // The starting Idle is missing because the callback was set after it; the last Idle comes from
    // rebind().
    EXPECT_EQ(entered, (std::vector<std::string>{"Jump", "Idle", "Splash", "Idle"}));

    // An unknown name leaves the current state in place.
    anim.play("Missing");
    EXPECT_EQ(anim.currentState(), "Idle");
}

TEST_F(ModelsTest, AnimatorAdvancesWithGameTime) {
    auto& anim = world.createObject("A").addComponent<Animator>();
    anim.addState({"Fade", 1.0f, false, ""});
    world.clock().timeScale = 0.0f;
    step(30);
    EXPECT_FLOAT_EQ(anim.stateTime(), 0.0f);
    world.clock().timeScale = 1.0f;
    step(30);
    // Thirty steps make about 0.5 s of a 1 s state; the tolerance allows roughly one frame at 60
    // per second.
    EXPECT_NEAR(anim.normalizedTime(), 0.5f, 0.02f);
}

TEST_F(ModelsTest, AudioSourcePlaysThroughTheBackend) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "splash1";
    clip->length = 0.3f;
    auto& source = world.createObject("Platform").addComponent<AudioSource>();
    source.playOneShot(clip);
    source.clip = clip;
    source.play();
    EXPECT_TRUE(source.isPlaying());
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    // One event each for playOneShot(), play() and pause(); asking isPlaying() adds none.
    ASSERT_EQ(audio.events().size(), 3u);
    EXPECT_EQ(audio.events()[0].action, "oneshot");
    EXPECT_EQ(audio.events()[0].clip, "splash1");
    EXPECT_EQ(audio.events()[2].action, "pause");
    world.audio().setGlobalVolume(0.0f);
    EXPECT_EQ(audio.globalVolume(), 0.0f);
}

// A source paused when its scene goes (the theme at a defeat) gives its voice
// up, or every run would keep one more paused channel of the mixer.
TEST_F(ModelsTest, AudioSourceStopsItsVoiceWhenDestroyed) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "theme";
    clip->length = 30.0f;
    SceneObject& music = world.createObject("Music");
    auto& source = music.addComponent<AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.play();
    source.pause();
    // Copied now, since the source is gone once the step has run.
    const std::uint64_t id = source.id();
    world.createObject("Quiet").addComponent<AudioSource>();
    // Drops the play and pause events, leaving only what destruction causes.
    audio.clear();
    world.destroy(music);
    step();
    ASSERT_EQ(audio.count("stop"), 1);
    EXPECT_EQ(audio.events().back().source, id);
    world.destroy(*world.find("Quiet"));
    step();
    EXPECT_EQ(audio.count("stop"), 1) << "a source that never played has no voice to stop";
}

}  // namespace
}  // namespace dj::testing
