#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace dj {

class World;

// An entity of the scene: a name, a tag, an own active flag, a place in the
// hierarchy, a local transform and the components attached to it. Owned by its
// World; everything else holds it through a Ref.
class SceneObject {
  public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& world() const { return world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool nameStartsWith(std::string_view prefix) const { return std::string_view(name_).starts_with(prefix); }

    // Own flag, and the effective one (this object and all its parents active).
    bool activeSelf() const { return activeSelf_; }
    // Whether planArt makes ready this object's art (and its children's):
    // not for an alternative the scene will not show (a world not chosen).
    bool artPlanned() const { return artPlanned_; }
    void setArtPlanned(bool planned) { artPlanned_ = planned; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Hierarchy. Children are ordered; index 0 is the first child.
    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    SceneObject* findChild(std::string_view name) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    // With keepWorldPosition the object stays where it is on screen.
    void setParent(SceneObject* parent, bool keepWorldPosition = true);
    void setSiblingIndex(int index);
    int siblingIndex() const;

    // Transform: rotation is in degrees about z.
    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s);
    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec2 lossyScale() const;
    void translate(Vec2 delta) { setPosition(position() + delta); }
    Vec2 localToWorld(Vec2 local) const;
    Vec2 worldToLocal(Vec2 world) const;
    // Bumped on every change of this object's or a parent's transform.
    unsigned transformVersion() const;

    // Components, in the order they were added.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren() const;
    template <class T>
    std::vector<T*> getComponents() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool survivesSceneLoad() const { return survivesLoad_; }
    bool isBeingDestroyed() const { return destroying_; }

    const detail::AnchorPtr& anchor() const { return anchor_; }
    // When it was made, among all the World's objects: their order in World::objects().
    std::uint64_t sequence() const { return sequence_; }

  private:
    friend class World;
    void attach(std::unique_ptr<Component> component);
    void onTransformChanged();

    World& world_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool artPlanned_ = true;
    bool survivesLoad_ = false;
    bool destroying_ = false;
    std::uint64_t sequence_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec2 localPosition_;
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    unsigned localVersion_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    detail::AnchorPtr anchor_;
};

}  // namespace dj

#include "engine/scene/Component.h"

namespace dj {

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    ref.exactType_ = detail::exactTypeKey<T>();
    attach(std::move(component));
    return ref;
}

namespace detail {
// The component as a T, or null. A final class is only ever the exact class
// of a component: its key says so with no walk over the class hierarchy.
template <class T>
T* asComponent(Component* c) {
    if constexpr (std::is_final_v<T>) {
        if (c->exactType_) return c->exactType_ == exactTypeKey<T>() ? static_cast<T*>(c) : nullptr;
    }
    return dynamic_cast<T*>(c);
}
}  // namespace detail

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = detail::asComponent<T>(c.get()); t && !c->isDestroyed()) return t;
    return nullptr;
}

template <class T>
T* SceneObject::getComponentInChildren() const {
    if (auto* own = getComponent<T>()) return own;
    for (auto* child : children_)
        if (auto* found = child->getComponentInChildren<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = detail::asComponent<T>(c.get()); t && !c->isDestroyed()) found.push_back(t);
    return found;
}

}  // namespace dj
