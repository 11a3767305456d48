#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dj {

class SceneObject;

// One operation of one receiving component that takes (scene object, string).
// Two listeners are equal when they name the same receiver and the same
// operation, so a listener can be removed by building it again. The receiver is
// held by handle: a listener whose receiver is gone is skipped, never called.
class EventListener {
  public:
    template <auto Method, class Receiver>
    static EventListener of(Receiver& receiver) {
        static_assert(std::is_base_of_v<Component, Receiver>, "listeners are components");
        EventListener listener;
        listener.receiver_ = Ref<Component>(static_cast<Component&>(receiver));
        listener.operation_ = &operationTag<Method>;
        listener.call_ = [](Component& r, SceneObject* obj, const std::string& param) {
            (static_cast<Receiver&>(r).*Method)(obj, param);
        };
        return listener;
    }

    // Calls the operation, unless its receiver no longer exists.
    void operator()(SceneObject* obj, const std::string& param) const {
        if (Component* r = receiver_.get()) call_(*r, obj, param);
    }

    bool operator==(const EventListener& other) const {
        return receiver_.anchor() == other.receiver_.anchor() && operation_ == other.operation_;
    }

  private:
    // One distinct address per operation; it names the operation in comparisons.
    template <auto Method>
    static inline const char operationTag = 0;

    Ref<Component> receiver_;
    const void* operation_ = nullptr;
    void (*call_)(Component&, SceneObject*, const std::string&) = nullptr;
};

}  // namespace dj
