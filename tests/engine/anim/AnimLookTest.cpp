// An Animator state's look: keyed values between keys along their curves, held
// after the last; sprite frames; the state's length from its keys; shown on
// sprites, world text and UI elements of the Animator's tree every frame.
#include "engine/anim/AnimLook.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

Look scaledBy(float s, float alpha = 1.0f) {
    return {{}, {s, s}, 0.0f, alpha};
}

TEST(AnimLookSample, InterpolatesAlongEachKeysCurveAndHoldsTheEnds) {
    const std::vector<LookKey> keys = {{0.5f, scaledBy(1.0f), Ease::Linear},
                                       {1.5f, scaledBy(3.0f, 0.0f), Ease::Step},
                                       {2.5f, scaledBy(5.0f), Ease::Linear}};
    struct Case {
        float t, scale, alpha;
    };
    const Case cases[] = {{0.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 1.0f}, {1.0f, 2.0f, 0.5f},
                          {1.5f, 3.0f, 0.0f}, {2.0f, 3.0f, 0.0f},  // a step waits for its next key
                          {2.5f, 5.0f, 1.0f}, {9.0f, 5.0f, 1.0f}};
    for (const Case& c : cases) {
        const Look l = sampleLook(keys, c.t);
        EXPECT_FLOAT_EQ(l.scale.x, c.scale) << "t=" << c.t;
        EXPECT_FLOAT_EQ(l.alpha, c.alpha) << "t=" << c.t;
    }
    EXPECT_EQ(sampleLook({}, 1.0f), Look{});
    const Look eased = sampleLook({{0.0f, scaledBy(0.0f), Ease::OutQuad}, {1.0f, scaledBy(1.0f)}}, 0.5f);
    EXPECT_FLOAT_EQ(eased.scale.y, 0.75f);
    Look dark;
    dark.tint = {0.0f, 0.5f, 1.0f, 0.0f};
    const Look half = sampleLook({{0.0f, Look{}}, {2.0f, dark}}, 1.0f);
    EXPECT_EQ(half.tint, (Color{0.5f, 0.75f, 1.0f, 0.5f}));
}

TEST(AnimLookSample, FramesLoopOrHoldTheLast) {
    LookTimeline look;
    look.frames = {"a", "b", "c"};
    look.frameRate = 10.0f;
    EXPECT_EQ(frameAt(look, 0.0f), "a");
    EXPECT_EQ(frameAt(look, 0.15f), "b");
    EXPECT_EQ(frameAt(look, 0.35f), "a");
    look.loopFrames = false;
    EXPECT_EQ(frameAt(look, 0.35f), "c");
    EXPECT_EQ(frameAt(LookTimeline{}, 0.35f), "");
}

class AnimLookTest : public testing::EngineFixture {
  protected:
    AnimLookTest() {
        SceneObject& o = world.createObject("Hero");
        sprite = &o.addComponent<SpriteRenderer>();
        sprite->sprite = "hero";
        text = &o.addComponent<TextMesh>();
        animator = &o.addComponent<Animator>();
        animator->addState({"Idle", 1.0f, true, ""});
        LookTimeline jump;
        jump.keys = {{0.0f, scaledBy(0.5f)}, {0.4f, scaledBy(1.5f)}};
        jump.frames = {"hero_jump_1", "hero_jump_2"};
        jump.frameRate = 5.0f;
        animator->addState({"Jump", 0.0f, false, "Idle", {{"", jump}}});
        animator->addTransition({"jump", "", "Jump"});
    }
    SpriteRenderer* sprite = nullptr;
    TextMesh* text = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimLookTest, TheCurrentStatesLookReachesTheDrawingsEachFrame) {
    step();
    EXPECT_EQ(sprite->look, Look{});  // Idle has no look
    EXPECT_EQ(sprite->sprite, "hero");

    animator->setTrigger("jump");  // shown as the state is entered
    EXPECT_FLOAT_EQ(sprite->look.scale.x, 0.5f);
    EXPECT_EQ(sprite->sprite, "hero_jump_1");
    step(15, 0.02);  // 0.3 s into the jump
    EXPECT_NEAR(sprite->look.scale.x, 1.25f, 1e-4f);
    EXPECT_EQ(text->look, sprite->look);
    EXPECT_EQ(sprite->sprite, "hero_jump_2");

    // The jump ends with its last key; the plain drawing and the game's sprite come back.
    step(6, 0.02);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(sprite->look, Look{});
    EXPECT_EQ(sprite->sprite, "hero");
    sprite->sprite = "hero_gold";
    step();
    EXPECT_EQ(sprite->sprite, "hero_gold");
}

// A state with keys lasts until its last key, over all its looks; one without
// keys lasts its length. Lengths are given once: a length that the keys
// contradict is reported, and the keys decide.
TEST_F(AnimLookTest, AStatesLengthIsItsLastKeyOrElseItsOwn) {
    auto keysTo = [](float end) {
        LookTimeline t;
        t.keys = {{end, Look{}}, {0.0f, scaledBy(2.0f)}};  // out of order: sorted when added
        return t;
    };
    struct Case {
        const char* what;
        AnimState state;
        float length;
        bool reported;
    };
    const Case cases[] = {
        {"no looks", {"Plain", 0.7f, false, ""}, 0.7f, false},
        {"frames only", {"Frames", 0.7f, false, "", {{"", {{}, {"a", "b"}}}}}, 0.7f, false},
        {"keys", {"Keys", 0.0f, false, "", {{"", keysTo(0.45f)}}}, 0.45f, false},
        {"the latest of two looks",
         {"Two", 0.0f, false, "", {{"", keysTo(0.3f)}, {"Child", keysTo(1.3f)}}},
         1.3f,
         false},
        {"keys and the same length", {"Same", 0.45f, false, "", {{"", keysTo(0.45f)}}}, 0.45f, false},
        {"keys against a length", {"Against", 0.5f, false, "", {{"", keysTo(0.32f)}}}, 0.32f, true},
        {"a pose", {"Pose", 0.0f, true, "", {{"", keysTo(0.0f)}}}, 0.0f, false},
    };
    for (const Case& c : cases) {
        world.log().clear();
        auto& a = world.createObject(c.what).addComponent<Animator>();
        a.addState(c.state);
        EXPECT_FLOAT_EQ(a.currentStateLength(), c.length) << c.what;
        EXPECT_FLOAT_EQ(a.states().front().length, c.length) << c.what;
        EXPECT_EQ(world.log().contains("its keys decide", LogLevel::Error), c.reported) << c.what;
        if (!c.state.looks.empty() && !c.state.looks.front().timeline.keys.empty()) {
            EXPECT_EQ(a.states().front().looks.front().timeline.keys.front().time, 0.0f) << c.what;
        }
    }

    // The keyed length is the one that runs: Jump (keys to 0.4) hands over to Idle then.
    animator->setTrigger("jump");
    animator->advance(0.39f);
    EXPECT_EQ(animator->currentState(), "Jump");
    animator->advance(0.02f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_NEAR(animator->stateTime(), 0.01f, 1e-5f);
}

TEST_F(AnimLookTest, LooksReachChildrenByPathAndRebindFindsANewChildOfTheName) {
    SceneObject& hero = animator->sceneObject();
    SceneObject& visual = world.createObject("Visual", &hero);
    SceneObject& hat = world.createObject("Hat", &visual);
    auto& hatSprite = hat.addComponent<SpriteRenderer>();
    auto& rig = hero.addComponent<Animator>();
    LookTimeline up, tilt;
    up.keys = {{0.0f, {{0.0f, 0.25f}, {1.0f, 1.0f}, 0.0f, 1.0f}}};
    tilt.keys = {{0.0f, {{}, {1.0f, 1.0f}, 15.0f, 1.0f}}};
    rig.addState({"Idle", 1.0f, true, "", {{"Visual/Hat", up}, {"Visual/Cape", tilt}}});
    step();
    EXPECT_FLOAT_EQ(hatSprite.look.offset.y, 0.25f);

    // A cape made later is found when it is first looked for.
    auto& capeSprite = world.createObject("Cape", &visual).addComponent<SpriteRenderer>();
    step();
    EXPECT_FLOAT_EQ(capeSprite.look.rotation, 15.0f);

    // A new hat of the same name takes the look once the Animator is rebound.
    SceneObject& newHat = world.createObject("Hat", &visual);
    auto& newSprite = newHat.addComponent<SpriteRenderer>();
    world.destroyNow(hat);
    rig.rebind();
    rig.advance(0.0f);
    EXPECT_FLOAT_EQ(newSprite.look.offset.y, 0.25f);
}

// A disabled Animator holds its pose, as a defeated player's figure does, and
// goes on from it when enabled again.
TEST_F(AnimLookTest, ADisabledAnimatorHoldsItsLook) {
    animator->setTrigger("jump");
    step(5, 0.02);
    const Look held = sprite->look;
    ASSERT_NE(held, Look{});
    animator->setEnabled(false);
    step(5, 0.02);
    EXPECT_EQ(sprite->look, held);
    EXPECT_EQ(sprite->sprite, "hero_jump_1");
    animator->setEnabled(true);
    step(1, 0.02);
    EXPECT_GT(sprite->look.scale.x, held.scale.x);
}

// A UI element takes a look on its own values: the offset on its anchored
// position, the scale on its object's scale, tint and alpha on the colours of
// its graphics. Values the game sets meanwhile are kept; the element's own
// values come back when the look ends. A real-time Animator runs on while the
// game is frozen.
TEST_F(AnimLookTest, UiElementsTakeLooksOnTheirOwnValues) {
    SceneObject& button = world.createObject("Button");
    auto& rect = button.addComponent<ui::RectTransform>();
    rect.anchoredPosition = {100.0f, 40.0f};
    button.setLocalScale({2.0f, 2.0f});
    auto& face = button.addComponent<ui::Image>();
    face.color = {1.0f, 0.5f, 0.5f, 0.8f};
    auto& label = world.createObject("Label", &button).addComponent<ui::Text>();
    label.color = {1.0f, 1.0f, 1.0f, 1.0f};

    LookTimeline press, dim;
    Look down{{0.0f, -10.0f}, {0.9f, 0.9f}, 0.0f, 0.5f};
    down.tint = {0.5f, 0.5f, 0.5f, 1.0f};
    press.keys = {{0.0f, Look{}}, {0.5f, down}};
    dim.keys = {{0.0f, Look{}}, {0.5f, {{}, {1.0f, 1.0f}, 0.0f, 0.0f}}};
    auto& a = button.addComponent<Animator>();
    a.unscaledTime = true;
    a.addState({"Normal", 1.0f, true, ""});
    a.addState({"Pressed", 0.0f, false, "", {{"", press}, {"Label", dim}}});
    world.clock().timeScale = 0.0f;
    step();
    a.play("Pressed");
    step(15);  // 0.25 s of real time: half way
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 100.0f);
    EXPECT_NEAR(rect.anchoredPosition.y, 35.0f, 1e-3f);
    EXPECT_NEAR(button.localScale().x, 1.9f, 1e-3f);
    EXPECT_NEAR(face.color.r, 0.75f, 1e-3f);
    EXPECT_NEAR(face.color.g, 0.375f, 1e-3f);
    EXPECT_NEAR(face.color.a, 0.8f * 0.75f, 1e-3f);
    EXPECT_NEAR(label.color.a, 0.5f, 1e-3f);

    rect.anchoredPosition.x = 300.0f;  // the layout moves the element meanwhile
    step(30);                          // the look holds its last key
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 300.0f);
    EXPECT_NEAR(rect.anchoredPosition.y, 30.0f, 1e-3f);
    EXPECT_NEAR(button.localScale().y, 1.8f, 1e-3f);
    EXPECT_NEAR(face.color.a, 0.4f, 1e-3f);
    EXPECT_NEAR(label.color.a, 0.0f, 1e-3f);

    a.play("Normal");
    EXPECT_EQ(rect.anchoredPosition, (Vec2{300.0f, 40.0f}));
    EXPECT_EQ(button.localScale(), (Vec2{2.0f, 2.0f}));
    EXPECT_EQ(face.color, (Color{1.0f, 0.5f, 0.5f, 0.8f}));
    EXPECT_EQ(label.color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace dj
