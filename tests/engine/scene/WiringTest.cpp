// A component names the references its scene is to set; one left empty is
// one error line at its start, naming the component and the field.
#include <gtest/gtest.h>

#include "engine/scene/Wiring.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

struct Wired : Component {
    Ref<SceneObject> target;
    Template blueprint;
    std::vector<Template> choices;
    bool started = false;

  protected:
    void start() override { started = true; }
    const char* componentName() const override { return "Wired"; }
    void wiring(Wiring& wiring) const override {
        wiring.need("target", target).need("blueprint", blueprint).needAll("choices", choices);
    }
};

class WiringTest : public EngineFixture {};

TEST_F(WiringTest, EachReferenceLeftEmptyIsOneErrorLineAndTheStartStillRuns) {
    SceneObject& other = world.createObject("Other");
    auto& complete = world.createObject("Complete").addComponent<Wired>();
    complete.target = other;
    complete.blueprint = {"Thing", [](SceneObject&) {}};
    complete.choices = {complete.blueprint};
    auto& partial = world.createObject("Partial").addComponent<Wired>();
    partial.target = other;
    partial.choices = {complete.blueprint, Template{}};  // one entry left empty
    step();
    EXPECT_TRUE(complete.started);
    EXPECT_TRUE(partial.started);
    EXPECT_EQ(world.log().count(LogLevel::Error), 2);
    EXPECT_TRUE(
        world.log().contains("Wired on \"Partial\": the scene did not set blueprint", LogLevel::Error));
    EXPECT_TRUE(world.log().contains("Wired on \"Partial\": the scene did not set choices", LogLevel::Error));
    step();
    EXPECT_EQ(world.log().count(LogLevel::Error), 2) << "checked once, at the start";
}

}  // namespace
}  // namespace dj::testing
