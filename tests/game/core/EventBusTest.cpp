/*
 * Exercises the static event bus: which listeners a trigger reaches, in what order, and what
 * becomes of registrations when the bus object is inactive or destroyed. Tests put a bus object
 * into the fixture's world, register operations of Listener components through the static calls,
 * trigger an event and compare the shared journal. The bus is looked up on registration and not on
 * triggering, so StartListening has to come before a trigger can reach anything.
 * EventManager::instance is state that outlasts a single call, and several tests check when it is
 * filled and when it is emptied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/EventManager.h"
#include "support/EngineFixture.h"

namespace dj::testing {
namespace {

// Writes down the calls of its two operations as "<label>.<op>(<object>,<param>)".
class Listener : public Component {
  public:
    Listener(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    void first(SceneObject* obj, const std::string& param) { note("first", obj, param); }
    void second(SceneObject* obj, const std::string& param) { note("second", obj, param); }
    // Builds a new EventListener on every call. Stopping with a fresh one still works, since
    // listeners are equal when receiver and operation are equal.
    EventListener firstOp() { return EventListener::of<&Listener::first>(*this); }
    EventListener secondOp() { return EventListener::of<&Listener::second>(*this); }

  private:
    // A null sender is written as "null" and not dereferenced, so a call without an object would
    // still leave a readable line.
    void note(const char* op, SceneObject* obj, const std::string& param) {
        journal_.push_back(label_ + "." + op + "(" + (obj ? obj->name() : "null") + "," + param + ")");
    }
    // Refers to the fixture's vector, so all listeners write into one sequence and the order
    // between different receivers can be compared.
    std::vector<std::string>& journal_;
    std::string label_;
};

class EventBusTest : public EngineFixture {
  protected:
    // The label serves twice, as the object's name and as the prefix of its journal lines:
    // listener("A") gives lines such as "A.first(Platform,true)".
    Listener& listener(const std::string& label) {
        return world.createObject(label).addComponent<Listener>(journal, label);
    }
    // Returns the object and not the component, because the tests deactivate or destroy the whole
    // object. Calling it twice in one test gives two competing buses.
    SceneObject& bus(const std::string& name = "EventManager") {
        SceneObject& o = world.createObject(name);
        o.addComponent<EventManager>();
        return o;
    }
    // Sender and parameter are fixed, so lines made through this helper end in "(Platform,true)".
    // Tests that need another parameter call TriggerEvent themselves.
    void trigger(const std::string& name = "OnPlayerDetected") {
        EventManager::TriggerEvent(name, &sender, "true");
    }
    // Matches both the text and the Info level of the message, so a change to either in
    // EventManager shows up here.
    bool logged() const { return world.log().contains("Have no event manager on scene.", LogLevel::Info); }

    std::vector<std::string> journal;
    // Created through the world inherited from EngineFixture, which exists before the members of
    // this class are initialised.
    SceneObject& sender = world.createObject("Platform");
};

TEST_F(EventBusTest, ListenersRunInOrderWithTheSenderAndParameter) {
    bus();
    Listener& a = listener("A");
    Listener& b = listener("B");
    // Registered as B.first, A.second, A.first, while the objects were created A before B. Only an
    // order of registration gives the expected journal; sorting by object or grouping by receiver
    // would not.
    EventManager::StartListening("OnPlayerDetected", b.firstOp());
    EventManager::StartListening("OnPlayerDetected", a.secondOp());
    EventManager::StartListening("OnPlayerDetected", a.firstOp());
    EventManager::TriggerEvent("OnPlayerDetected", &sender, "param");
    EXPECT_EQ(journal, (std::vector<std::string>{"B.first(Platform,param)", "A.second(Platform,param)",
                                                 "A.first(Platform,param)"}));
}

TEST_F(EventBusTest, TwiceRegisteredRunsTwiceAndOneStopRemovesBoth) {
    bus();
    Listener& a = listener("A");
    Listener& b = listener("B");
    EventManager::StartListening("OnPlayerDetected", a.firstOp());
    EventManager::StartListening("OnPlayerDetected", a.secondOp());
    EventManager::StartListening("OnPlayerDetected", a.firstOp());
    EventManager::StartListening("OnPlayerDetected", b.firstOp());
    trigger();
    // Four registrations are in place, two of them equal. The bus keeps duplicates, so one trigger
    // writes the same line twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "A.first(Platform,true)"), 2);

    journal.clear();
    // One stop takes the list from four entries to two. The survivors share either the receiver
    // (A.second) or the operation (B.first) with the removed pair, but not both.
    EventManager::StopListening("OnPlayerDetected", a.firstOp());
    trigger();
    // Only the equal pair (same receiver, same operation) went.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.second(Platform,true)", "B.first(Platform,true)"}));

    EventManager::StopListening("OnPlayerDetected", a.firstOp());  // not there any more: nothing
    EventManager::StopListening("NeverRegistered", a.secondOp());
    journal.clear();
    trigger();
    // Both superfluous stops left the list alone, so the same two listeners answer again.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(EventBusTest, NamesCompareExactly) {
    bus();
    Listener& a = listener("A");
    EventManager::StartListening("OnPlayerDetected", a.firstOp());
    // The names differ from the registered one in the case of the first letter, the case of an
    // inner letter, a trailing blank, and by being empty. No trimming or case folding may make
    // them match.
    for (const char* other : {"onPlayerDetected", "OnPlayerdetected", "OnPlayerDetected ", ""})
        trigger(other);
    EXPECT_TRUE(journal.empty());
    trigger();
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(EventBusTest, TriggerBeforeAnyRegistrationDoesNothingEvenWithABus) {
    SceneObject& first = bus();
    Listener& a = listener("A");
    trigger();  // no bus looked up yet
    // An active bus is in the scene, yet the trigger leaves instance empty, since triggering does
    // not search for one. The registration below does.
    EXPECT_FALSE(EventManager::instance);
    EventManager::StartListening("OnPlayerDetected", a.firstOp());
    EXPECT_EQ(EventManager::instance.get(), first.getComponent<EventManager>());
    trigger();
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(EventBusTest, WithoutAnActiveBusRegistrationIsLoggedAndDropped) {
    SceneObject& inactive = bus();
    // Has to happen before the registration, so that the lookup finds no active bus and takes the
    // path that logs.
    inactive.setActive(false);
    Listener& a = listener("A");
    EventManager::StartListening("OnPlayerDetected", a.firstOp());
    EXPECT_TRUE(logged());
    EXPECT_FALSE(EventManager::instance);

    // A bus that turns up later does not bring the dropped registration back.
    inactive.setActive(true);
    // B's registration repeats the lookup and now finds the bus. A was never stored, so the
    // trigger writes one line and not two.
    Listener& b = listener("B");
    EventManager::StartListening("OnPlayerDetected", b.firstOp());
    trigger();
    EXPECT_EQ(journal, (std::vector<std::string>{"B.first(Platform,true)"}));
}

TEST_F(EventBusTest, StopAndTriggerWithoutABusAreSilent) {
    Listener& a = listener("A");
    // Neither call logs the missing bus, unlike StartListening in the test above. Code that shuts
    // down may therefore stop listening after the bus has gone.
    EventManager::StopListening("OnPlayerDetected", a.firstOp());
    trigger();
    EXPECT_FALSE(logged());
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventBusTest, AfterTheBusIsDestroyedTriggersDoNothingUntilANewRegistration) {
    SceneObject& first = bus("First");
    Listener& a = listener("A");
    EventManager::StartListening("OnPlayerDetected", a.firstOp());
    world.destroy(first);
    // Lets the destruction take effect before instance is examined.
    step();
    EXPECT_FALSE(EventManager::instance);
    // The second bus is active but not yet looked up, so the trigger still reaches nobody.
    bus("Second");
    trigger();
    EXPECT_TRUE(journal.empty());

    EventManager::StartListening("OnPlayerDetected", a.firstOp());
    trigger();
    EXPECT_EQ(journal.size(), 1u);  // the new bus holds only the new registration
}

TEST_F(EventBusTest, DestroyingABusThatWasNeverInUseStillEmptiesInstance) {
    bus("First");
    SceneObject& second = bus("Second");
    Listener& a = listener("A");
    EventManager::StartListening("OnPlayerDetected", a.firstOp());
    // Guards the premise: "First" must be the bus in use, otherwise destroying "Second" would be
    // the ordinary case of the previous test.
    ASSERT_NE(EventManager::instance.get(), second.getComponent<EventManager>());
    world.destroy(second);
    step();
    // Any bus that is destroyed empties instance, even when instance pointed to another one.
    // "First" keeps its entries but is out of reach until the next registration.
    EXPECT_FALSE(EventManager::instance);
    trigger();
    EXPECT_TRUE(journal.empty());

    EventManager::StartListening("OnPlayerDetected", a.firstOp());  // finds "First" again
    EXPECT_TRUE(EventManager::instance);
    trigger();
    EXPECT_EQ(journal.size(), 2u);  // the old entry on "First" and the new one
}

TEST_F(EventBusTest, AListenerWhoseReceiverIsGoneIsSkipped) {
    bus();
    Listener& a = listener("A");
    Listener& b = listener("B");
    EventManager::StartListening("OnPlayerDetected", a.firstOp());
    EventManager::StartListening("OnPlayerDetected", b.firstOp());
    // A goes without calling StopListening, so its entry is still on the bus when the trigger
    // runs. The trigger has to pass over it and carry on to B.
    world.destroy(a.sceneObject());
    step();
    trigger();
    EXPECT_EQ(journal, (std::vector<std::string>{"B.first(Platform,true)"}));
}

TEST_F(EventBusTest, AnEntryStaysWhenItsLastListenerLeaves) {
    EventManager& manager = *bus().getComponent<EventManager>();
    Listener& a = listener("A");
    EventManager::StartListening("OnPlayerDetected", a.firstOp());
    EventManager::StopListening("OnPlayerDetected", a.firstOp());
    // Removing the last listener leaves the key with an empty list, so the presence of a key does
    // not mean that somebody listens.
    ASSERT_EQ(manager.eventDictionary.count("OnPlayerDetected"), 1u);
    EXPECT_EQ(manager.eventDictionary.at("OnPlayerDetected").listenerCount(), 0);
}

}  // namespace
}  // namespace dj::testing
