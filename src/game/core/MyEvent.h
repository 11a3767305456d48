#pragma once

#include <string>
#include <vector>

#include "game/core/EventListener.h"

namespace dj {

// An event with two arguments, a scene object and a string, and an ordered list
// of listeners.
class MyEvent {
  public:
    // Appends; the same listener added twice is called twice.
    void AddListener(const EventListener& listener) { listeners_.push_back(listener); }
    // Takes out every entry equal to `listener`.
    void RemoveListener(const EventListener& listener) { std::erase(listeners_, listener); }
    // Calls the listeners in the order they were added. The list is copied
    // first, so a listener that adds or removes listeners changes the next
    // invocation, not this one.
    void Invoke(SceneObject* obj, const std::string& param) const {
        const std::vector<EventListener> now = listeners_;
        for (const auto& listener : now) listener(obj, param);
    }

    int listenerCount() const { return static_cast<int>(listeners_.size()); }

  private:
    std::vector<EventListener> listeners_;
};

}  // namespace dj
