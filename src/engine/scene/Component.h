#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace dj {

namespace detail {
// One address per class, as the key of a component's exact class.
template <class T>
const void* exactTypeKey() {
    static const char key = 0;
    return &key;
}
template <class T>
T* asComponent(Component* c);
}  // namespace detail

class SceneObject;
class World;
class BoxCollider;
class Wiring;

// A behaviour attached to a scene object. The World calls its steps:
//   awake      once, when it first comes alive on an active object
//   onEnable   each time it becomes enabled on an active object
//   start      once, before its first frame step or physics step
//   update / fixedUpdate   each frame / each physics step, while enabled
//              (a class that does not override one of them stops being
//              called for it after the first, empty, call)
//   onCollisionEnter/Exit  contacts of solid colliders (also while disabled)
//   onTriggerEnter/Exit    trigger areas met by a collider of this object
//   onDisable  when it stops being enabled and active
//   onDestroy  when it is destroyed, if it ever came alive
class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& sceneObject() const { return *object_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    // When it was attached, among all the World's components.
    std::uint64_t attachOrder() const { return order_; }
    // Whether its start step has run.
    bool hasStarted() const { return started_; }

    // Timed routines run on this component; they end when its object is
    // deactivated or destroyed (not when the component is only disabled).
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Calls of a method by its name, after a delay in game time or repeatedly.
    // The names a component answers to are bound with bindNamedCall.
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float delay, float rate);
    void cancelInvoke(const std::string& method);
    bool isInvoking(const std::string& method) const;
    bool callByName(const std::string& method);

    const detail::AnchorPtr& anchor() const { return anchor_; }

  protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() { takesNoUpdate_ = true; }
    virtual void fixedUpdate() { takesNoFixedUpdate_ = true; }
    virtual void onCollisionEnter(SceneObject& /*other*/) {}
    virtual void onCollisionExit(SceneObject& /*other*/) {}
    virtual void onTriggerEnter(BoxCollider& /*other*/) {}
    virtual void onTriggerExit(BoxCollider& /*other*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Names the references the scene is to set (Wiring.h), checked just
    // before the start step; `componentName` goes into the error lines.
    virtual const char* componentName() const { return "component"; }
    virtual void wiring(Wiring& /*wiring*/) const {}

    void bindNamedCall(std::string name, std::function<void()> method);

  private:
    friend class World;
    friend class SceneObject;
    friend class Physics;
    template <class T>
    friend T* detail::asComponent(Component* c);

    SceneObject* object_ = nullptr;
    detail::AnchorPtr anchor_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool destroyed_ = false;      // marked for destruction; gone at the end of the frame
    bool takesNoUpdate_ = false;  // the base class's update ran: the class has none
    bool takesNoFixedUpdate_ = false;
    std::uint64_t order_ = 0;  // when it was attached, among all the World's components
    // The key of its exact class (detail::exactTypeKey), set as it is added
    // by type: what SceneObject::getComponent of a final class compares.
    const void* exactType_ = nullptr;
    std::vector<std::pair<std::string, std::function<void()>>> namedCalls_;
};

}  // namespace dj
