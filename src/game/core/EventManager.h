#pragma once

#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/MyEvent.h"

namespace dj {

// The named event bus of a scene. Its operations are static and go through the
// bus in use, `instance`, which the first registration finds among the active
// objects of the current World. The bus goes with its scene.
class EventManager : public Component {
  public:
    // The bus in use; empty until a registration finds one, emptied when any bus is destroyed.
    inline static Ref<EventManager> instance;

    // Names compare exactly; an entry stays once made, also with no listeners left.
    std::map<std::string, MyEvent> eventDictionary;

    static void StartListening(const std::string& eventName, const EventListener& listener);
    static void StopListening(const std::string& eventName, const EventListener& listener);
    static void TriggerEvent(const std::string& eventName, SceneObject* obj, const std::string& param);

  protected:
    void onDestroy() override;
};

}  // namespace dj
