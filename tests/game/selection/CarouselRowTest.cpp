// A carousel built by hand from its parts, for the contents the game's scene
// never has: rows shorter than the centre index, and centred items without a
// focus child. The centred item is found by child index alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/GameSession.h"
#include "game/selection/CharacterManager.h"
#include "game/selection/LevelManager.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

// Builds a small world around one carousel: a DataManager, a music holder with an effects child, a
// canvas and a star counter. A test has carousel() assemble a hidden screen, hands the returned
// manager its focus display, and only then calls show(), which activates the screen and runs a few
// frames. Results are read from the manager's fields, the active flags of children, the star
// counter and the audio event log. Child order matters throughout, since the focus and the button
// faces are fetched by index.
class CarouselRowTest : public EngineFixture {
  protected:
    GameSession session;
    CarouselRowTest() {
        world.screen().setSize({540.0f, 960.0f});
        world.createObject("DataManager").addComponent<DataManager>(session);
        SceneObject& music = world.createObject("Music");
        music.setTag("Music");
        music.addComponent<AudioSource>();
        world.createObject("Effects", &music).addComponent<AudioSource>();
        SceneObject& canvas = world.createObject("Canvas");
        canvas.addComponent<ui::Canvas>();
        canvas_ = &canvas;
        stars_ = &element("Stars", canvas).addComponent<ui::Text>();
        stars_->sceneObject().setTag("StarCounter");
        // The first test reads this figure back after a click, to show that no stars were spent.
        stars_->text = "500";
    }

    SceneObject& element(const std::string& name, SceneObject& parent) {
        return ui::RectTransform::create(world, name, &parent).sceneObject();
    }
    static std::shared_ptr<AudioClip> clip(const std::string& name) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->length = 0.1f;
        return c;
    }

    // A screen whose row holds `items` (named prefix + 1, 2, ...) and whose
    // focus display holds those of `focusItems`; the button's faces start as
    // stored here: the play face hidden, the buy face shown.
    template <class Manager>
    Manager& carousel(const std::string& prefix, int items, const std::vector<int>& focusItems) {
        SceneObject& screen = element(prefix + "Screen", *canvas_);
        // The screen stays inactive while it is put together, because the manager gets its
        // references after it is added and its focus only from the test.
        screen.setActive(false);
        screen.addComponent<AudioSource>();
        SceneObject& view = element("Row", screen);
        auto& scroll = view.addComponent<ui::ScrollRect>();
        auto& content = ui::RectTransform::create(world, "Content", &view);
        content.sizeDelta = {4000.0f, 100.0f};
        scroll.content = content;
        // Item i lands at child index i - 1, so Character_16 sits at index 15.
        for (int i = 1; i <= items; ++i)
            element("Picture", element(prefix + std::to_string(i), content.sceneObject()))
                .addComponent<ui::Image>();
        view.setActive(false);
        // Second child of the screen, after the row: the tests fetch it as child(1), so nothing
        // may be created between the two.
        SceneObject& focus = element("Focus", screen);
        for (int i : focusItems) {
            SceneObject& child = element(prefix + std::to_string(i), focus);
            element("Picture", child).addComponent<ui::Image>();
            // All focus children start hidden, so a name that shown() returns was switched on
            // after the build.
            child.setActive(false);
        }
        SceneObject& buttonObject = element("BuyPlay", screen);
        auto& button = buttonObject.addComponent<ui::Button>();
        // The order fixes the indices that faceShown() takes: 0 is the play face, 1 the buy face.
        element("Play", buttonObject).setActive(false);
        element("Buy", buttonObject);
        auto& manager = screen.addComponent<Manager>();
        manager.scrollRect = scroll;
        manager.buyPlayBtn = button;
        manager.unlockedNum = element("Count", screen).addComponent<ui::Text>();
        manager.scrollClip = clip("scroll");
        manager.btnClickClip = clip("click");
        manager.unlockSuccessClip = clip("unlock");
        return manager;
    }
    template <class Manager>
    void show(Manager& manager) {
        manager.sceneObject().setActive(true);
        step(3);
    }
    // Reads each child's own flag, so a hidden parent does not alter the result; names come in
    // child order.
    static std::vector<std::string> shown(const SceneObject& focus) {
        std::vector<std::string> names;
        for (const SceneObject* child : focus.children())
            if (child->activeSelf()) names.push_back(child->name());
        return names;
    }
    static bool faceShown(const ui::Button& button, int face) {
        return button.sceneObject().child(face)->activeSelf();
    }
    // Counts over the whole event log, so a test that has already made sounds must compare with an
    // earlier count.
    int oneShots() const {
        int n = 0;
        for (const auto& e : audio.events()) n += e.action == "oneshot";
        return n;
    }
    // Invokes the handler directly, so the button's place on the canvas and pointer input play no
    // part.
    void clickButton(Carousel& manager) {
        // The handler the carousel put on its button.
        manager.buyPlayBtn->onClick.invoke();
        step();
    }

    SceneObject* canvas_ = nullptr;
    ui::Text* stars_ = nullptr;
};

TEST_F(CarouselRowTest, ARowWithoutItsCentreIndexHasNoCentredItemAndAClickDoesNothing) {
    struct Case {
        bool levels;
        int items;
        const char* centred;  // empty: none
    };
    // The cases sit on either side of the centre index. For characters it is 15: 15 items end at
    // index 14 and have no centre, while the 16th fills it. For levels, 5 items end at index 4 and
    // the sixth, at index 5, is centred.
    for (const Case& c : {Case{false, 5, ""}, Case{false, 15, ""}, Case{false, 16, "Character_16"},
                          Case{true, 5, ""}, Case{true, 6, "Level_6"}}) {
        SCOPED_TRACE(std::to_string(c.items) + (c.levels ? " levels" : " characters"));
        const std::string prefix = c.levels ? "Level_" : "Character_";
        std::vector<int> all;
        for (int i = 1; i <= c.items; ++i) all.push_back(i);
        // The two managers name their focus and current item differently; these pointers let both
        // kinds share the checks below.
        Carousel* manager = nullptr;
        SceneObject* focus = nullptr;
        std::string* current = nullptr;
        if (c.levels) {
            auto& m = carousel<LevelManager>(prefix, c.items, all);
            m.levelFocus = focus = m.sceneObject().child(1);
            manager = &m, current = &m.currentLevel;
        } else {
            auto& m = carousel<CharacterManager>(prefix, c.items, all);
            m.characterFocus = focus = m.sceneObject().child(1);
            manager = &m, current = &m.currentCharacter;
        }
        show(*manager);
        // Copied after the carousel has started, so the comparison covers the click alone.
        const GameProgressData before = DataManager::instance->progress;
        const int soundsBefore = oneShots();
        if (*c.centred == '\0') {
            EXPECT_TRUE(current->empty());
            EXPECT_TRUE(shown(*focus).empty());
            EXPECT_FALSE(faceShown(*manager->buyPlayBtn, 0));
            EXPECT_TRUE(faceShown(*manager->buyPlayBtn, 1));
            clickButton(*manager);
            EXPECT_EQ(DataManager::instance->progress, before);
            EXPECT_EQ(oneShots(), soundsBefore);
            EXPECT_EQ(stars_->text, "500");
        } else {
            EXPECT_EQ(*current, c.centred);
            EXPECT_EQ(shown(*focus), std::vector<std::string>{c.centred});
            EXPECT_TRUE(faceShown(*manager->buyPlayBtn, 1)) << "locked: the buy face";
        }
        // Removes this case's screen before the next is built; the canvas, star counter and audio
        // log carry over.
        world.destroyNow(manager->sceneObject());
    }
}

TEST_F(CarouselRowTest, ACentredItemWithoutAFocusChildHidesTheFocusAndChangesNothingElse) {
    std::vector<int> focusItems;
    // The row gets all 30 items but the focus only 29, lacking the one that will be centred.
    for (int i = 1; i <= 30; ++i)
        if (i != 16) focusItems.push_back(i);
    auto& m = carousel<CharacterManager>("Character_", 30, focusItems);
    m.characterFocus = m.sceneObject().child(1);
    show(m);
    // Confirms that the row does have a centred item, so the empty results below come from the
    // absent focus child and not from a short row.
    ASSERT_EQ(m.characters->child(CharacterManager::kCentreIndex)->name(), "Character_16");
    EXPECT_TRUE(m.currentCharacter.empty());
    EXPECT_TRUE(shown(*m.characterFocus).empty());
    EXPECT_TRUE(faceShown(*m.buyPlayBtn, 1));
    // No earlier count is needed, as this test builds a single carousel; even the scroll sound of
    // a first evaluation stays out.
    EXPECT_EQ(oneShots(), 0);
}

}  // namespace
}  // namespace dj::testing
