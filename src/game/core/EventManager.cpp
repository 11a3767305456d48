/*
 * Connects named events to their listeners through one shared bus. Only a registration searches
 * for the bus; removing a listener or triggering an event without one does nothing.
 */
#include "game/core/EventManager.h"

#include "engine/scene/World.h"

namespace dj {

void EventManager::StartListening(const std::string& eventName, const EventListener& listener) {
    EventManager* bus = instance.get();
    if (!bus) {
        World* world = World::current();
        bus = world ? world->findComponent<EventManager>() : nullptr;
        // A failed search stores an empty handle, so the next registration searches again. The
        // listener of this call is dropped, not queued, and has to be registered anew.
        instance = bus;
        if (!bus) {
            if (world) world->log().info("Have no event manager on scene.");
            return;
        }
    }
    bus->eventDictionary[eventName].AddListener(listener);
}

void EventManager::StopListening(const std::string& eventName, const EventListener& listener) {
    EventManager* bus = instance.get();
    if (!bus) return;
    if (auto it = bus->eventDictionary.find(eventName); it != bus->eventDictionary.end())
        it->second.RemoveListener(listener);
}

void EventManager::TriggerEvent(const std::string& eventName, SceneObject* obj, const std::string& param) {
    EventManager* bus = instance.get();
    if (!bus) return;
    if (auto it = bus->eventDictionary.find(eventName); it != bus->eventDictionary.end())
        it->second.Invoke(obj, param);
}

void EventManager::onDestroy() {
    // Emptying the handle makes the next registration look for a new bus.
    instance.reset();
}

}  // namespace dj
