/*
 * Checks which UI elements lie under a point and in what order they are reported. Each test lays
 * out images on one or more canvases and asks for the hits at chosen points, given in canvas units
 * and converted to window pixels for the query. Canvases with a higher sorting order come first,
 * and within a canvas the elements drawn later, children included, come before those they cover.
 * Elements that are switched off or cut away by a mask must not appear in the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace dj::ui::testing {
namespace {

class RaycastTest : public UiFixture {
  protected:
    // Keeps the order of the hits, so the tests can compare front-to-back order as plain lists of
    // names.
    std::vector<std::string> namesAt(Vec2 canvas) {
        std::vector<std::string> names;
        for (const UiHit& hit : raycastAll(world, toWindow(canvas))) names.push_back(hit.object->name());
        return names;
    }
};

TEST_F(RaycastTest, ReportsEveryHitFrontToBack) {
    // Back to front: a full-screen backdrop, a pause button, a popup over the button.
    SceneObject& hud = makeCanvas("Hud", 0);
    makeImage(hud, "Backdrop", {540, 960}, {1080, 1920});
    SceneObject& pause = makeImage(hud, "PausePlay", {100, 1800}, {120, 120});
    RectTransform& label = RectTransform::create(world, "Label", &pause);
    label.stretch();
    label.sceneObject().addComponent<Text>().text = "II";
    SceneObject& popupCanvas = makeCanvas("Popup", 5);
    makeImage(popupCanvas, "Dialog", {200, 1800}, {400, 300});
    // A lower sorting order is behind, even though it was made last.
    SceneObject& under = makeCanvas("Under", -1);
    makeImage(under, "Shade", {540, 960}, {1080, 1920});

    // The dialog covers x 0 to 400 and y 1650 to 1950, so this point lies in every element made
    // above. Sorting orders 5, 0 and -1 settle the canvases, and the label precedes the button as
    // its child.
    EXPECT_EQ(namesAt({100, 1800}),
              (std::vector<std::string>{"Dialog", "Label", "PausePlay", "Backdrop", "Shade"}));
    EXPECT_TRUE(anyHitNamed(raycastAll(world, toWindow({100, 1800})), "PausePlay"));
    EXPECT_EQ(namesAt({500, 500}), (std::vector<std::string>{"Backdrop", "Shade"}));
    // Edges of the button: just inside and just outside.
    EXPECT_TRUE(anyHitNamed(raycastAll(world, toWindow({159, 1741})), "PausePlay"));
    // The button is 120 wide around x 100, so it ends at x 160 and this point is one unit past it.
    EXPECT_FALSE(anyHitNamed(raycastAll(world, toWindow({161, 1800})), "PausePlay"));
}

TEST_F(RaycastTest, SkipsWhatCannotBeHit) {
    SceneObject& hud = makeCanvas("Hud");
    SceneObject& hidden = makeImage(hud, "Hidden", {540, 960}, {200, 200});
    SceneObject& group = makeImage(hud, "Group", {540, 960}, {200, 200});
    // A child's position counts from its parent's lower left corner. The group starts at (440,
    // 860), which puts the child's centre at (540, 960), the point under test.
    makeImage(group, "Child", {100, 100}, {50, 50});
    SceneObject& decoration = makeImage(hud, "Decoration", {540, 960}, {200, 200});
    SceneObject& off = makeImage(hud, "Off", {540, 960}, {200, 200});
    SceneObject& other = makeCanvas("Other");
    makeImage(other, "OnDisabledCanvas", {540, 960}, {200, 200});

    hidden.setActive(false);
    group.getComponent<Image>()->raycastTarget = false;  // its child still counts
    decoration.getComponent<Image>()->raycastTarget = false;
    off.getComponent<Image>()->setEnabled(false);
    other.getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(namesAt({540, 960}), (std::vector<std::string>{"Child"}));

    // Unlike clearing raycastTarget, which affects that image alone, deactivating an object also
    // removes everything below it.
    group.setActive(false);  // takes its child along
    EXPECT_TRUE(namesAt({540, 960}).empty());
}

TEST_F(RaycastTest, MaskedElementsAreHitOnlyInsideTheMask) {
    SceneObject& hud = makeCanvas();
    SceneObject& viewport = makeImage(hud, "Viewport", {540, 960}, {400, 400});  // x 340..740
    viewport.addComponent<RectMask>();
    makeImage(viewport, "Item", {450, 200}, {300, 100});  // x 640..940, sticks out to the right

    EXPECT_EQ(namesAt({700, 960}), (std::vector<std::string>{"Item", "Viewport"}));
    // This point is inside the item's own rectangle but 60 units beyond the mask's right edge at
    // 740, so the item must not be reported.
    EXPECT_TRUE(namesAt({800, 960}).empty());
}

}  // namespace
}  // namespace dj::ui::testing
