/*
 * Presses, moves and releases a simulated pointer on a canvas and checks which objects receive the
 * down, up and click events. Two images, A and B, carry a PointerLog that writes into one shared
 * log, so the order of events across both objects can be compared in a single list. The press
 * picks the receiver: the release goes back to that same object wherever the pointer is by then,
 * and a click follows when it is still over it. The button tests use their own list of calls,
 * filled by click listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

namespace dj::ui::testing {
namespace {

using Log = std::vector<std::string>;

// Writes down the pointer events it receives as "<object>.<event>".
class PointerLog : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler {
  public:
    // The log is held by reference and belongs to the fixture, which lets several objects write
    // into the same list.
    explicit PointerLog(Log& log) : log_(log) {}
    void onPointerDown(const PointerEventData&) override { log_.push_back(sceneObject().name() + ".down"); }
    void onPointerUp(const PointerEventData&) override { log_.push_back(sceneObject().name() + ".up"); }
    void onPointerClick(const PointerEventData&) override { log_.push_back(sceneObject().name() + ".click"); }

  private:
    Log& log_;
};

class EventSystemTest : public UiFixture {
  protected:
    // The members below are initialised before this body runs, so a, b and log are ready for use.
    // A covers x 200 to 400 and B x 680 to 880, which leaves the point named empty outside both.
    EventSystemTest() {
        hud = &makeCanvas();
        makeImage(*hud, "A", a, {200, 200}).addComponent<PointerLog>(log);
        makeImage(*hud, "B", b, {200, 200}).addComponent<PointerLog>(log);
    }
    SceneObject* hud = nullptr;
    const Vec2 a{300, 960};
    const Vec2 b{780, 960};
    const Vec2 empty{540, 400};
    Log log;
};

TEST_F(EventSystemTest, ReleaseGoesToThePressedElementAndClicksOnlyOverIt) {
    struct Case {
        const char* name;
        Vec2 press;
        std::vector<Vec2> path;  // where the pointer is in the frames between
        Vec2 release;
        Log expected;
    };
    // The path between press and release does not affect the result: leaving A, crossing B and
    // coming back still clicks. A press that hit nothing has no receiver, so moving onto A later
    // and releasing there sends no event.
    const Case cases[] = {
        {"released over it", a, {}, a, {"A.down", "A.up", "A.click"}},
        {"released over another", a, {}, b, {"A.down", "A.up"}},
        {"released over nothing", a, {}, empty, {"A.down", "A.up"}},
        {"left and came back", a, {empty, b}, a, {"A.down", "A.up", "A.click"}},
        {"pressed on nothing", empty, {a}, a, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        pressAt(c.press);
        for (Vec2 p : c.path) moveTo(p);
        releaseAt(c.release);
        step();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventSystemTest, TapWithinOneFrameIsAFullClick) {
    tapAt(b);
    EXPECT_EQ(log, (Log{"B.down", "B.up", "B.click"}));
}

TEST_F(EventSystemTest, ButtonClicksRunHandlersInOrderAndOnlyWhileInteractable) {
    SceneObject& object = makeImage(*hud, "Play", {540, 1500}, {300, 120});
    auto& button = object.addComponent<Button>();
    RectTransform& label = RectTransform::create(world, "Label", &object);
    label.stretch();
    label.sceneObject().addComponent<Text>().text = "Play";  // in front of the button's image
    Log calls;
    button.onClick.addListener([&] { calls.push_back("first"); });
    // The id is kept for removing this listener later. The other two must then still run in the
    // order they were added.
    const int second = button.onClick.addListener([&] { calls.push_back("second"); });
    button.onClick.addListener([&] { calls.push_back("third"); });

    tapAt({540, 1500});  // lands on the label; the button above it takes the click
    EXPECT_EQ(calls, (Log{"first", "second", "third"}));

    calls.clear();
    button.onClick.removeListener(second);
    // A button that is not interactable drops the tap for good: after it is switched back on, only
    // the new tap reaches the listeners.
    button.interactable = false;
    tapAt({540, 1500});
    EXPECT_TRUE(calls.empty());
    button.interactable = true;
    tapAt({540, 1500});
    EXPECT_EQ(calls, (Log{"first", "third"}));
}

TEST_F(EventSystemTest, OnlyTheFrontElementReceivesThePress) {
    // A plain image over A (no handlers, not a child of A) swallows the press.
    makeImage(*hud, "Cover", a, {100, 100});
    tapAt(a);
    EXPECT_TRUE(log.empty());
    // The cover spans x 250 to 350 and A spans 200 to 400, so x 380 misses the cover and hits A.
    tapAt(a + Vec2{80, 0});  // beside the cover, still on A
    EXPECT_EQ(log, (Log{"A.down", "A.up", "A.click"}));
}

TEST_F(EventSystemTest, PressOnAnObjectThatGoesAwayEndsQuietly) {
    pressAt(a);
    // The object goes away between press and release. The pending press has to be dropped with it,
    // so no up or click is logged and the event system no longer reports a press.
    world.destroy(*world.find("A"));
    step();
    releaseAt(a);
    EXPECT_EQ(log, (Log{"A.down"}));
    EXPECT_FALSE(EventSystem::current(world)->pressing());
}

}  // namespace
}  // namespace dj::ui::testing
