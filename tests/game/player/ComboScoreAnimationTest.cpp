#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "game/player/ComboScoreAnimation.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

class ComboScoreAnimationTest : public EngineFixture {
  protected:
    ComboScoreAnimation& label(bool fadeAway, bool goRight) {
        SceneObject& o = world.createObject("ComboLabel");
        text = &o.addComponent<TextMesh>();
        auto& anim = o.addComponent<ComboScoreAnimation>();
        anim.fadeAway = fadeAway;
        anim.goRight = goRight;
        anim.durationSec = 1.0f;
        return anim;
    }
    TextMesh* text = nullptr;
};

TEST_F(ComboScoreAnimationTest, DriftsAFixedStepPerFrameAndGoesAfterItsDuration) {
    Ref<SceneObject> object(label(false, true).sceneObject());
    step(10, 1.0 / 30.0);  // the drift does not depend on the frame time
    EXPECT_NEAR(object->position().x, 0.7f, 1e-4f);
    step(21, 1.0 / 30.0);
    EXPECT_FALSE(object);
}

TEST_F(ComboScoreAnimationTest, FadesOutFromOpaqueAndInFromClear) {
    label(true, false);
    step(2);  // the wait of timeOutSec (0) lasts until the next frame
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    step(29);
    EXPECT_NEAR(text->color.a, 0.5f, 0.03f);
    step(28);
    EXPECT_GT(text->color.a, 0.0f);  // the last value inside the range, not 0

    TextMesh* first = text;
    label(false, false);
    step(2);
    EXPECT_FLOAT_EQ(text->color.a, 0.0f);
    step(29);
    EXPECT_NEAR(text->color.a, 0.5f, 0.03f);
    EXPECT_NE(first, text);
}

}  // namespace
}  // namespace dj::testing
