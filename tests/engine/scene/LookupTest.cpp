// The World's quick ways to what a frame looks for: objects by tag through an
// index kept as tags change and objects go, and components of a final class
// by their exact class; each finds what a walk over everything would.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

struct Base : Component {};
struct Leaf final : Base {};
struct Other final : Component {};

class LookupTest : public EngineFixture {};

TEST_F(LookupTest, ATagFindsTheFirstLiveActiveObjectThroughRetagsAndDestruction) {
    SceneObject& first = world.createObject("First");
    SceneObject& second = world.createObject("Second");
    SceneObject& third = world.createObject("Third");
    first.setTag("Enemy");
    third.setTag("Enemy");
    EXPECT_EQ(world.findWithTag("Enemy"), &first);
    first.setActive(false);
    EXPECT_EQ(world.findWithTag("Enemy"), &third) << "an inactive object is passed over";
    second.setTag("Enemy");
    EXPECT_EQ(world.findWithTag("Enemy"), &second) << "in the order the objects were made";
    second.setTag("Player");
    EXPECT_EQ(world.findWithTag("Enemy"), &third) << "a new tag takes it out of the old one";
    EXPECT_EQ(world.findWithTag("Player"), &second);
    world.destroyNow(third);
    EXPECT_EQ(world.findWithTag("Enemy"), nullptr);
    first.setActive(true);
    EXPECT_EQ(world.findWithTag("Enemy"), &first);
    EXPECT_EQ(world.findWithTag("Nobody"), nullptr);
}

TEST_F(LookupTest, AFinalClassIsFoundByItsExactClassAndABaseStillByItsKind) {
    SceneObject& object = world.createObject("Object");
    object.addComponent<Other>();
    Leaf& leaf = object.addComponent<Leaf>();
    EXPECT_EQ(object.getComponent<Leaf>(), &leaf);
    EXPECT_EQ(object.getComponent<Base>(), &leaf) << "a base class finds its final subclass";
    EXPECT_EQ(object.getComponents<Leaf>().size(), 1u);
    EXPECT_EQ(world.createObject("Empty").getComponent<Leaf>(), nullptr);
}

}  // namespace
}  // namespace dj::testing
