// The settings file's layout holds from the app's first load, whose display is
// built before the file is read.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/RectTransform.h"
#include "game/core/GameSession.h"
#include "game/core/TranslatorManager.h"
#include "game/scene/GameScene.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

class DisplaySettingsTest : public EngineFixture {
  protected:
    DisplaySettingsTest() {
        device.setLanguage("en");
        registerGameScenes(world, session);
    }
    GameSession session;

    // The centre of a display element, in pixels from the left.
    float centreX(const char* name) {
        SceneObject* object = world.find(name);
        return object ? ui::RectTransform::of(*object).screenRect().center().x : -1.0f;
    }
    // Loads the scene and plays out the loading screen.
    void firstLoad() {
        world.loadSceneNow("GameScene");
        step(300);
    }
};

// The star counter stands at the top left and the sound button at the top
// right unless the player is left-handed.
TEST_F(DisplaySettingsTest, LeftHandedFromTheFileSwapsTheCornersOnTheFirstLoad) {
    std::ofstream(dataDir / "Settings.txt") << "left_handed=1\n";
    firstLoad();
    ASSERT_TRUE(session.settings.leftHanded);
    const float middle = static_cast<float>(world.screen().size().x) * 0.5f;
    EXPECT_GT(centreX("Stars"), middle);
    EXPECT_LT(centreX("SoundOnOff"), middle);
    EXPECT_GT(centreX("SoundOnOff"), 0.0f);
}

}  // namespace
}  // namespace dj::testing
