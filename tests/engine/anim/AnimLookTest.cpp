// An Animator state's look: keyed values between keys along their curves, held
// after the last; sprite frames; applied to the drawing every frame.
#include "engine/anim/AnimLook.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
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
        const Look l = AnimLook::sample(keys, c.t);
        EXPECT_FLOAT_EQ(l.scale.x, c.scale) << "t=" << c.t;
        EXPECT_FLOAT_EQ(l.alpha, c.alpha) << "t=" << c.t;
    }
    EXPECT_EQ(AnimLook::sample({}, 1.0f), Look{});
    const Look eased =
        AnimLook::sample({{0.0f, scaledBy(0.0f), Ease::OutQuad}, {1.0f, scaledBy(1.0f)}}, 0.5f);
    EXPECT_FLOAT_EQ(eased.scale.y, 0.75f);
}

TEST(AnimLookSample, FramesLoopOrHoldTheLast) {
    LookTimeline look;
    look.frames = {"a", "b", "c"};
    look.frameRate = 10.0f;
    EXPECT_EQ(AnimLook::frameAt(look, 0.0f), "a");
    EXPECT_EQ(AnimLook::frameAt(look, 0.15f), "b");
    EXPECT_EQ(AnimLook::frameAt(look, 0.35f), "a");
    look.loopFrames = false;
    EXPECT_EQ(AnimLook::frameAt(look, 0.35f), "c");
    EXPECT_EQ(AnimLook::frameAt(LookTimeline{}, 0.35f), "");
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
        animator->addState({"Jump", 0.4f, false, "Idle"});
        animator->addTransition({"jump", "", "Jump"});
        look = &o.addComponent<AnimLook>();
        LookTimeline jump;
        jump.keys = {{0.0f, scaledBy(0.5f)}, {0.4f, scaledBy(1.5f)}};
        jump.frames = {"hero_jump_1", "hero_jump_2"};
        jump.frameRate = 5.0f;
        look->setLook("Jump", jump);
    }
    SpriteRenderer* sprite = nullptr;
    TextMesh* text = nullptr;
    Animator* animator = nullptr;
    AnimLook* look = nullptr;
};

TEST_F(AnimLookTest, TheCurrentStatesLookReachesTheDrawingsEachFrame) {
    step();
    EXPECT_EQ(sprite->look, Look{});  // Idle has no look
    EXPECT_EQ(sprite->sprite, "hero");

    animator->setTrigger("jump");
    look->apply();
    EXPECT_FLOAT_EQ(sprite->look.scale.x, 0.5f);
    EXPECT_EQ(sprite->sprite, "hero_jump_1");
    step(15, 0.02);  // 0.3 s into the jump
    EXPECT_NEAR(sprite->look.scale.x, 1.25f, 0.06f);
    EXPECT_EQ(text->look, sprite->look);
    EXPECT_EQ(sprite->sprite, "hero_jump_2");

    // The game changes the sprite while the jump runs; it comes back after.
    step(10, 0.02);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(sprite->look, Look{});
    EXPECT_EQ(sprite->sprite, "hero");
    sprite->sprite = "hero_gold";
    step();
    EXPECT_EQ(sprite->sprite, "hero_gold");
}

TEST_F(AnimLookTest, DisablingTheLookRestoresThePlainDrawing) {
    animator->setTrigger("jump");
    step(5, 0.02);
    ASSERT_NE(sprite->look, Look{});
    look->setEnabled(false);
    EXPECT_EQ(sprite->look, Look{});
    EXPECT_EQ(sprite->sprite, "hero");
}

TEST_F(AnimLookTest, FindsTheAnimatorOnAParent) {
    SceneObject& child = world.createObject("Hero Visual", &animator->sceneObject());
    auto& childSprite = child.addComponent<SpriteRenderer>();
    auto& childLook = child.addComponent<AnimLook>();
    LookTimeline idle;
    idle.keys = {{0.0f, {{0.0f, 0.25f}, {1.0f, 1.0f}, 0.0f, 1.0f}}};
    childLook.setLook("Idle", idle);
    step();
    EXPECT_FLOAT_EQ(childSprite.look.offset.y, 0.25f);
}

}  // namespace
}  // namespace dj
