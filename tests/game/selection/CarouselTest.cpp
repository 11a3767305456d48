// The character and level carousels in a scene with the real heads-up display,
// the defeat screen's handler on their buttons and the player's LevelSelector:
// what the counts say, how buying and playing change the record and the next
// run, and how the rows feel under a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CarouselSceneFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/selection/LevelSelector.h"
#include "game/selection/StarTally.h"

namespace dj::testing {
namespace {

class CarouselTest : public CarouselSceneFixture {
  protected:
    // The picture of a row item or a focus child.
    static ui::Image& pictureOf(SceneObject& object) { return *object.child(0)->getComponent<ui::Image>(); }
    // The focus display's children that are shown.
    static std::vector<std::string> shownInFocus(const SceneObject& focus) {
        std::vector<std::string> shown;
        for (const SceneObject* child : focus.children())
            if (child->activeSelf()) shown.push_back(child->name());
        return shown;
    }
    // Taps the row item `steps` places right of the middle (left for < 0) and
    // lets the row come to rest.
    void tapBeside(Carousel& manager, int steps) {
        const auto* content = &manager.scrollRect->content->sceneObject();
        const int middle = content->childCount() / 2;
        press(*content->child(middle + steps));
        settle(manager);
    }
};

TEST_F(CarouselTest, ANewGameShowsOneOfEachAndCannotBuyWithFortyStars) {
    load();
    open(carousels().characterBtn);
    CharacterManager& people = characterManager();
    EXPECT_EQ(people.unlockedNum->text, "1/30");
    EXPECT_EQ(people.currentCharacter, "Character_1");
    EXPECT_TRUE(playFace(carousels().buyPlayBtn));
    EXPECT_EQ(played("scroll"), 1) << "the first evaluation always plays the scroll sound once";

    tapBeside(people, 1);
    ASSERT_EQ(people.currentCharacter, "Character_2");
    EXPECT_TRUE(buyFace(carousels().buyPlayBtn));
    EXPECT_EQ(pictureOf(*item(people, "Character_2")).material, ui::ImageMaterial::Grayscale);
    press(carousels().buyPlayBtn);
    step(3);
    EXPECT_EQ(starCounter().text, "40");
    EXPECT_EQ(record().currentStars, 40);
    EXPECT_EQ(record().unlockedCharacters, std::vector<nrbf::NullableString>{"Character_1"});
    EXPECT_TRUE(buyFace(carousels().buyPlayBtn));
    EXPECT_EQ(played("unlock"), 0);
    EXPECT_EQ(loads, 1);

    press(carousels().backToLevel);
    EXPECT_FALSE(carousels().characterScreen.activeSelf());
    open(carousels().levelBtn);
    EXPECT_EQ(levelManager().unlockedNum->text, "1/10");
    EXPECT_EQ(levelManager().currentLevel, "Level_1");
}

// The whole road of a purchase: exactly 50 stars buy a character, which the
// next run wears once it is played.
TEST_F(CarouselTest, FiftyStarsBuyACharacterAndTheNextRunWearsIt) {
    loadWithStars(50);
    open(carousels().characterBtn);
    CharacterManager& people = characterManager();
    tapBeside(people, 1);
    ASSERT_EQ(people.currentCharacter, "Character_2");
    const int scrollsBefore = played("scroll");

    press(carousels().buyPlayBtn);
    EXPECT_EQ(starCounter().text, "0");
    EXPECT_EQ(record().currentStars, 0);
    EXPECT_EQ(record().unlockedCharacters, (std::vector<nrbf::NullableString>{"Character_1", "Character_2"}));
    EXPECT_EQ(saved().currentStars, 0);
    EXPECT_EQ(saved().unlockedCharacters, record().unlockedCharacters);
    EXPECT_EQ(saved().currentCharacter, "Character_1") << "buying does not choose";
    EXPECT_TRUE(playFace(carousels().buyPlayBtn));
    EXPECT_FALSE(buyFace(carousels().buyPlayBtn));
    EXPECT_EQ(people.unlockedNum->text, "2/30");
    // The unlock sound, then the scroll sound; the grey goes from row and focus.
    const std::vector<std::string> clips = oneShots();
    ASSERT_GE(clips.size(), 2u);
    EXPECT_EQ(clips[clips.size() - 2], "unlock");
    EXPECT_EQ(clips.back(), "scroll");
    EXPECT_EQ(played("scroll"), scrollsBefore + 1);
    EXPECT_EQ(pictureOf(*item(people, "Character_2")).material, ui::ImageMaterial::Normal);
    SceneObject& focus = *people.characterFocus;
    ASSERT_EQ(shownInFocus(focus), std::vector<std::string>{"Character_2"});
    EXPECT_EQ(pictureOf(*focus.child(1)).material, ui::ImageMaterial::Normal);
    EXPECT_EQ(loads, 2) << "a buy never restarts the run";
    // The character bought jumps for joy in a burst, then stands at rest again.
    SceneObject* burst = nullptr;
    for (SceneObject* child : carousels().characterScreen.children())
        if (child->name() == "Burst") burst = child;
    ASSERT_NE(burst, nullptr);
    step(2);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_EQ(pictureOf(*focus.child(1)).sprite, characters()[1].jump);

    // The star total on the screen counts down to 0 rather than jumping there.
    auto& tally = *carousels().characterScreen.getComponentInChildren<StarTally>();
    step(6);
    EXPECT_GT(tally.shown(), 0);
    EXPECT_LT(tally.shown(), 50);
    step(60);
    EXPECT_EQ(tally.shown(), 0);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_EQ(pictureOf(*focus.child(1)).sprite, characters()[1].idle);

    // Playing it stores the choice, clicks, and starts the next run with it.
    press(carousels().buyPlayBtn);
    EXPECT_EQ(saved().currentCharacter, "Character_2");
    EXPECT_GE(played("click"), 1);
    step();
    EXPECT_EQ(loads, 3);
    ASSERT_NE(selector().characterVisual(), nullptr);
    EXPECT_EQ(selector().characterVisual()->name(), "character_2");
    EXPECT_EQ(starCounter().text, "0");
}

TEST_F(CarouselTest, ALevelBoughtAndPlayedIsTheNextRunsWorld) {
    loadWithStars(57);
    open(carousels().levelBtn);
    LevelManager& places = levelManager();
    tapBeside(places, -1);  // the row wraps around: left of the first world is the tenth
    ASSERT_EQ(places.currentLevel, "Level_10");
    press(carousels().buyPlayLevelBtn);
    EXPECT_EQ(starCounter().text, "7");
    EXPECT_EQ(places.unlockedNum->text, "2/10");
    EXPECT_EQ(saved().unlockedLevels, (std::vector<nrbf::NullableString>{"Level_1", "Level_10"}));
    press(carousels().buyPlayLevelBtn);
    step();
    EXPECT_EQ(saved().currentLevel, "Level_10");
    EXPECT_EQ(loads, 3);
    ASSERT_NE(selector().activeLevel(), nullptr);
    EXPECT_EQ(selector().activeLevel()->name(), "Level_10");
}

TEST_F(CarouselTest, AClickPlaysAnOwnedItemOrBuysALockedOneButNeverBoth) {
    loadWithStars(200);
    open(carousels().characterBtn);
    // An owned item: its choice is saved with a click, nothing is bought.
    press(carousels().buyPlayBtn);
    EXPECT_EQ(saved().currentCharacter, "Character_1");
    EXPECT_EQ(record().currentStars, 200);
    EXPECT_EQ(played("unlock"), 0);
    step();
    ASSERT_EQ(loads, 3) << "the click restarted the run";
    open(carousels().characterBtn);
    tapBeside(characterManager(), 2);
    ASSERT_EQ(characterManager().currentCharacter, "Character_3");
    // A locked one: bought, not chosen, no restart.
    const int before = loads;
    press(carousels().buyPlayBtn);
    step();
    EXPECT_EQ(record().currentStars, 150);
    EXPECT_EQ(saved().currentCharacter, "Character_1");
    EXPECT_EQ(loads, before);
}

TEST_F(CarouselTest, TheCarouselOpensOnTheItemBeingPlayed) {
    load();
    record().unlockedCharacters = {"Character_1", "Character_7"};
    record().currentCharacter = "Character_7";
    load();
    open(carousels().characterBtn);
    EXPECT_EQ(characterManager().currentCharacter, "Character_7");
    EXPECT_TRUE(playFace(carousels().buyPlayBtn));
    // Later openings keep where the row was left.
    tapBeside(characterManager(), 2);
    press(carousels().backToLevel);
    open(carousels().characterBtn);
    EXPECT_EQ(characterManager().currentCharacter, "Character_9");
    const auto& endless = *characterManager().scrollRect->sceneObject().getComponent<ui::EndlessScroll>();
    EXPECT_EQ(endless.centerChild()->name(), "Character_9");
}

// The pill under the focus says where the centred item is in the catalogue,
// whatever brought it to the middle; the count of items owned stays.
TEST_F(CarouselTest, ThePlaceCountFollowsTheCentredItemWhateverMovesTheRow) {
    load();
    open(carousels().characterBtn);
    CharacterManager& people = characterManager();
    settle(people);
    const auto placeOfCentre = [&] {
        return std::to_string(LevelSelector::GetTrailingIndex(people.currentCharacter) + 1) + "/30";
    };
    EXPECT_EQ(people.placeNum->text, "1/30");
    tapBeside(people, 2);
    EXPECT_EQ(people.placeNum->text, "3/30");
    const float item = 232.0f * ui::Canvas::spaceOf(people.scrollRect->sceneObject()).scale;
    drag(rowMiddle(people), -1.2f * item, 40);  // a drag on
    settle(people);
    ASSERT_NE(people.currentCharacter, "Character_3");
    EXPECT_EQ(people.placeNum->text, placeOfCentre());
    const std::string dragged = people.currentCharacter;
    drag(rowMiddle(people), 2.0f * item, 4);  // a fling back
    for (int i = 0; i < 200 && people.scrollRect->velocity() != 0.0f; ++i) {
        step();
        ASSERT_EQ(people.placeNum->text, placeOfCentre()) << "while it coasts";
    }
    settle(people);
    EXPECT_EQ(people.placeNum->text, placeOfCentre());
    EXPECT_NE(people.currentCharacter, dragged);
    EXPECT_EQ(people.unlockedNum->text, "1/30");

    press(carousels().backToLevel);
    open(carousels().levelBtn);
    tapBeside(levelManager(), -1);
    EXPECT_EQ(levelManager().placeNum->text, "10/10");
    EXPECT_EQ(levelManager().unlockedNum->text, "1/10");
}

// The centred item looks chosen, at full strength and larger, whether it is
// owned or not; a locked one reads as locked by its grey and its lock, in
// the middle or beside it. The focus names the character.
TEST_F(CarouselTest, TheCentredItemLooksChosenAndLockedOnesLookLocked) {
    load();
    open(carousels().characterBtn);
    CharacterManager& people = characterManager();
    const auto lockShown = [](SceneObject& card) { return card.findChild("Lock")->activeSelf(); };
    for (const int steps : {0, 1}) {
        if (steps) tapBeside(people, steps);
        SCOPED_TRACE(people.currentCharacter);
        SceneObject& centred = *people.characters->child(CharacterManager::kCentreIndex);
        SceneObject& beside = *people.characters->child(CharacterManager::kCentreIndex + 1);
        const bool owned = people.currentCharacter == "Character_1";
        EXPECT_EQ(pictureOf(centred).color.a, 1.0f);
        EXPECT_GT(centred.localScale().x, beside.localScale().x);
        EXPECT_EQ(pictureOf(centred).material == ui::ImageMaterial::Grayscale, !owned);
        EXPECT_EQ(lockShown(centred), !owned);
        EXPECT_EQ(pictureOf(beside).color.a, 1.0f);
        EXPECT_EQ(pictureOf(beside).material, ui::ImageMaterial::Grayscale);
        EXPECT_TRUE(lockShown(beside));
    }
    SceneObject& focus = *people.characterFocus;
    ASSERT_EQ(shownInFocus(focus), std::vector<std::string>{"Character_2"});
    EXPECT_EQ(focus.child(1)->findChild("Name")->getComponent<ui::Text>()->text, "Freddy Frog");
}

// ---------------------------------------------------------------- feel

TEST_F(CarouselTest, TheRowFollowsTheFingerThenCoastsAndSettlesOnTheNearestItem) {
    load();
    open(carousels().characterBtn);
    CharacterManager& people = characterManager();
    settle(people);
    const Vec2 middle = rowMiddle(people);
    SceneObject* under = item(people, "Character_1");
    const float startX = ui::RectTransform::of(*under).screenRect().center().x;
    // Held still halfway through a drag, the item under the finger stays under it.
    world.input().press(middle);
    step();
    for (int i = 1; i <= 10; ++i) {
        world.input().move({middle.x - 8.0f * static_cast<float>(i), middle.y});
        step();
    }
    EXPECT_NEAR(ui::RectTransform::of(*under).screenRect().center().x, startX - 80.0f, 1.5f);
    // A quick flick: it goes on after the finger lifts, then rests with an
    // item exactly in the middle.
    for (int i = 1; i <= 4; ++i) {
        world.input().move({middle.x - 80.0f - 40.0f * static_cast<float>(i), middle.y});
        step();
    }
    world.input().release();
    step();
    const std::string atRelease = people.currentCharacter;
    EXPECT_LT(people.scrollRect->velocity(), -500.0f);
    EXPECT_LT(settle(people), 300);
    EXPECT_NE(people.currentCharacter, atRelease);
    const auto& endless = *people.scrollRect->sceneObject().getComponent<ui::EndlessScroll>();
    EXPECT_LT(std::abs(endless.centerOffset()), 0.5f);
    EXPECT_EQ(endless.centerChild()->name(), people.currentCharacter);
    EXPECT_EQ(endless.centerChild()->siblingIndex(), CharacterManager::kCentreIndex);
}

TEST_F(CarouselTest, ATapOnASideItemBringsItToTheMiddle) {
    load();
    open(carousels().levelBtn);
    LevelManager& places = levelManager();
    for (const auto& [steps, expected] :
         {std::pair{2, "Level_3"}, std::pair{-1, "Level_2"}, std::pair{-2, "Level_10"}}) {
        tapBeside(places, steps);
        EXPECT_EQ(places.currentLevel, expected) << steps;
        const auto& endless = *places.scrollRect->sceneObject().getComponent<ui::EndlessScroll>();
        EXPECT_EQ(endless.centerChild()->name(), expected);
    }
}

// The scroll sound marks each change of the centred item, once: never while
// the finger moves within one item, never twice for one change.
TEST_F(CarouselTest, TheScrollSoundPlaysOncePerChangeOfTheCentredItem) {
    load();
    open(carousels().characterBtn);
    CharacterManager& people = characterManager();
    settle(people);
    ASSERT_EQ(played("scroll"), 1);
    const float item = 232.0f * ui::Canvas::spaceOf(people.scrollRect->sceneObject()).scale;
    // Within the middle item and back: no sound.
    const Vec2 middle = rowMiddle(people);
    world.input().press(middle);
    step();
    for (const float dx : {10.0f, 25.0f, 40.0f, 20.0f, 0.0f, -30.0f, -45.0f, 0.0f}) {
        world.input().move({middle.x + dx, middle.y});
        step();
    }
    world.input().release();
    settle(people);
    EXPECT_EQ(played("scroll"), 1);
    EXPECT_EQ(people.currentCharacter, "Character_1");

    // Slowly across three items: three changes, three sounds.
    std::vector<std::string> seen{people.currentCharacter};
    world.input().press(middle);
    step();
    for (int i = 1; i <= 60; ++i) {
        world.input().move({middle.x - 3.2f * item * static_cast<float>(i) / 60.0f, middle.y});
        step();
        if (people.currentCharacter != seen.back()) seen.push_back(people.currentCharacter);
    }
    world.input().release();
    step();
    for (int i = 0; i < 200 && people.scrollRect->velocity() != 0.0f; ++i) {
        step();
        if (people.currentCharacter != seen.back()) seen.push_back(people.currentCharacter);
    }
    settle(people);
    if (people.currentCharacter != seen.back()) seen.push_back(people.currentCharacter);
    EXPECT_GE(seen.size(), 4u);
    EXPECT_EQ(played("scroll"), static_cast<int>(seen.size()));
}

}  // namespace
}  // namespace dj::testing
