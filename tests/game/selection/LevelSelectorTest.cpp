/*
 * Checks how LevelSelector turns the character and level names in the saved progress into a visual
 * under the player and one active level world. A test writes the names through record(), builds
 * player, characters and worlds with make(), and then calls step(), in which the selector makes
 * its choice. What it reads back are the selector's accessors, the worlds' active flags and the
 * error log. Loops that try several names call clear() at the end of each round, so that the next
 * make() starts without the old objects.
 */
#include "game/core/GameSession.h"
#include "game/selection/LevelSelector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/core/DataManager.h"
#include "support/EngineFixture.h"
#include "support/Recorder.h"

namespace dj::testing {
namespace {

// A player with an animator and a selector of 30 characters and 10 level
// worlds (entry 0 stored active, the others inactive), each world with its
// background as child 0.
class LevelSelectorTest : public EngineFixture {
  protected:
    GameSession session;
    // The manager has to exist before any test body runs, because record() goes through
    // DataManager::instance and tests write to it before the first step.
    LevelSelectorTest() { world.createObject("DataManager").addComponent<DataManager>(session); }

    GameProgressData& record() { return DataManager::instance->progress; }

    LevelSelector& make() {
        SceneObject& player = world.createObject("Player");
        player.setTag("Player");
        player.setPosition({0.0f, 3.0f});
        auto& animator = player.addComponent<Animator>();
        animator.addState({"Idle", 1.0f, true, ""});
        animator.addState({"Jump", 0.5f, false, "Idle"});
        // Leaves the animator outside Idle, so that finding it in Idle after one step proves that
        // it was started over.
        animator.play("Jump");
        auto& selector = player.addComponent<LevelSelector>();
        // Names count from 1 and entries from 0, so Character_7 is entry 6. The builders do
        // nothing, which leaves the name as the visual's only mark.
        for (int k = 1; k <= 30; ++k)
            selector.charactersGO.push_back({"Character_" + std::to_string(k), [](SceneObject&) {}});
        for (int k = 1; k <= 10; ++k) {
            SceneObject& level = world.createObject("Level_" + std::to_string(k));
            SceneObject& background = world.createObject("Background", &level);
            background.setPosition({0.5f, 7.0f});
            level.setActive(k == 1);
            selector.levelsGO.emplace_back(level);
        }
        return selector;
    }
    // The worlds go first because the loop reads them through the selector, which is destroyed
    // with its player. The chosen world's background hangs under the player by then and goes with
    // it.
    void clear(LevelSelector& selector) {
        for (auto& level : selector.levelsGO) world.destroyNow(*level);
        world.destroyNow(selector.sceneObject());
    }
    std::vector<std::string> journal;

    // Returns the indices of all active worlds, so comparing with a single-element list checks
    // both that the right world is on and that the others are off.
    static std::vector<int> activeLevels(const LevelSelector& selector) {
        std::vector<int> active;
        for (std::size_t i = 0; i < selector.levelsGO.size(); ++i)
            if (selector.levelsGO[i]->activeSelf()) active.push_back(static_cast<int>(i));
        return active;
    }
};

// A result of -1 means that the name gives no usable index. 2147483647 is the largest 32-bit int
// and still yields 2147483646, while one more no longer fits and yields -1. Character_0 comes to 0
// - 1 = -1 as well. Signs, a trailing space and non-ASCII bytes are refused, so Character_-2 gives
// -1 and not -3. Without an underscore the whole text is read, as in 12.
TEST(LevelSelectorIndex, TheNumberAfterTheLastUnderscoreLessOne) {
    struct Case {
        const char* name;
        int index;
    };
    for (const Case& c :
         {Case{"Character_7", 6}, Case{"Level_10", 9}, Case{"12", 11}, Case{"a_b_3", 2},
          Case{"Character_007", 6}, Case{"Character_2147483647", 2147483646}, Case{"Character_0", -1},
          Case{"Character_-2", -1}, Case{"Character_2147483648", -1},
          Case{"Character_99999999999999999999", -1}, Case{"Character_x", -1}, Case{"Character_", -1},
          Case{"", -1}, Case{"Character_3 ", -1}, Case{"Character_+3", -1}, Case{"Character_\xd9\xa3", -1},
          Case{"Level_\xef\xbc\x95", -1}})
        EXPECT_EQ(LevelSelector::GetTrailingIndex(c.name), c.index) << c.name;
}

TEST_F(LevelSelectorTest, TheChosenCharacterAndLevelAreWornAndShown) {
    struct Case {
        const char* character;
        const char* level;
        const char* visual;
        int levelShown;
    };
    // The cases take in the first entry of both lists and the last of each, 30 and 10. In the
    // second and third the two numbers differ, so mixing up the two fields would show.
    for (const Case& c :
         {Case{"Character_1", "Level_1", "character_1", 0}, Case{"Character_7", "Level_10", "character_7", 9},
          Case{"Character_30", "Level_3", "character_30", 2}}) {
        record().currentCharacter = c.character;
        record().currentLevel = c.level;
        LevelSelector& selector = make();
        step();
        ASSERT_TRUE(selector.characterVisual()) << c.character;
        EXPECT_EQ(selector.characterVisual()->name(), c.visual);
        EXPECT_EQ(activeLevels(selector), std::vector<int>{c.levelShown}) << c.level;
        EXPECT_EQ(selector.activeLevel(), selector.levelsGO[static_cast<std::size_t>(c.levelShown)].get());
        // The background rides with the player from where it stood.
        SceneObject* background = selector.activeLevelGOBackground.get();
        ASSERT_TRUE(background);
        EXPECT_EQ(background->parent(), &selector.sceneObject());
        // The position survives the change of parent. The player stands at (0, 3), so a background
        // that kept (0.5, 7) as its local offset would end up at (0.5, 10).
        EXPECT_EQ(background->position(), (Vec2{0.5f, 7.0f}));
        EXPECT_EQ(world.log().count(LogLevel::Error), 0);
        clear(selector);
    }
}

// Whatever the record holds, the run wears character 1 in world 1, says so
// once per field, and leaves the record alone.
TEST_F(LevelSelectorTest, ASavedNameOfNoEntryUsesTheFirstForTheRunWithOneError) {
    // Each name goes into both fields and so has to fail for both lists. That is why the numbers
    // are 31 and not 11: index 30 lies just past the 30 characters, whereas index 10 would be too
    // high only for the 10 worlds.
    const std::vector<nrbf::NullableString> bad{"Character_31",
                                                "Level_31",
                                                "Character_0",
                                                "Character_-1",
                                                "Character_99999999999",
                                                "Character_x",
                                                "Hero",
                                                "Figur_\xc3\xa9",
                                                "",
                                                nrbf::NullableString{},
                                                "Character_3.5",
                                                "Level_2_"};
    for (const nrbf::NullableString& name : bad) {
        record().currentCharacter = name;
        record().currentLevel = name;
        // Emptied in each round, so that the two errors counted below belong to this name alone.
        world.log().clear();
        LevelSelector& selector = make();
        step();
        const std::string shown = name.isNull() ? "null" : name.str();
        ASSERT_TRUE(selector.characterVisual()) << shown;
        EXPECT_EQ(selector.characterVisual()->name(), "character_1") << shown;
        EXPECT_EQ(activeLevels(selector), std::vector<int>{0}) << shown;
        EXPECT_EQ(world.log().count(LogLevel::Error), 2) << shown;
        EXPECT_TRUE(world.log().contains("currentCharacter", LogLevel::Error)) << shown;
        EXPECT_TRUE(world.log().contains("currentLevel", LogLevel::Error)) << shown;
        EXPECT_EQ(record().currentCharacter, name);
        EXPECT_EQ(record().currentLevel, name);
        clear(selector);
    }
}

TEST_F(LevelSelectorTest, WithTheFirstLevelChosenItsWorldIsSwitchedOffAndOnOnce) {
    LevelSelector& selector = make();
    selector.levelsGO[0]->addComponent<Recorder>(journal, "L");
    // Drops whatever attaching the recorder may have written, leaving only what the step causes.
    journal.clear();
    step();
    // Keeps the lines that end in onEnable or onDisable and drops the other events.
    std::erase_if(journal, [](const std::string& line) { return !line.ends_with("able"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"L.onDisable", "L.onEnable"}));
    EXPECT_TRUE(selector.levelsGO[0]->activeSelf());
}

TEST_F(LevelSelectorTest, TheVisualIsNamedInLowerCaseAndStandsUnderThePlayer) {
    LevelSelector& selector = make();
    // The entry may still be replaced after make(), since the selector reads it only in step().
    // Its name carries no number, which shows that the record's number picks the entry by position
    // and not by matching names.
    selector.charactersGO[0] = {"  Hero_BLUE ", [](SceneObject& visual) {
                                    visual.setPosition({4.0f, -2.0f});
                                }};
    step();
    SceneObject* visual = selector.characterVisual();
    ASSERT_TRUE(visual);
    EXPECT_EQ(visual->name(), "hero_blue");
    EXPECT_EQ(visual->parent(), &selector.sceneObject());
    // The builder had put the visual at (4, -2), so the selector must set its own offset after
    // running the builder.
    EXPECT_EQ(visual->localPosition(), (Vec2{0.0f, -0.989f}));
    EXPECT_EQ(selector.sceneObject().findChild("hero_blue"), visual);
    // The animator starts over from its default state with the new visual.
    EXPECT_EQ(selector.sceneObject().getComponent<Animator>()->currentState(), "Idle");
}

}  // namespace
}  // namespace dj::testing
