#pragma once

#include <memory>
#include <type_traits>

namespace dj {

class SceneObject;
class Component;

namespace detail {
// Shared between an object and every handle to it; the owner clears `target`
// when it is destroyed, so a handle can tell that its target is gone.
struct Anchor {
    void* target = nullptr;
};
using AnchorPtr = std::shared_ptr<Anchor>;

const AnchorPtr& anchorOf(const SceneObject* object);
const AnchorPtr& anchorOf(const Component* component);

template <class T>
using RefBase = std::conditional_t<std::is_base_of_v<Component, T>, Component, SceneObject>;
}  // namespace detail

// A handle to a scene object or component. It reads as empty once its target is
// destroyed: `if (ref)` is the "does it still exist?" test. A handle to a type
// that is only declared can be held, copied and reset; setting or reading it
// needs the type's definition.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit, like a pointer
        if (target) anchor_ = detail::anchorOf(target);
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : anchor_(other.anchor()) {}

    T* get() const {
        if (!anchor_ || !anchor_->target) return nullptr;
        using Base = detail::RefBase<T>;
        return static_cast<T*>(static_cast<Base*>(anchor_->target));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { anchor_.reset(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    const detail::AnchorPtr& anchor() const { return anchor_; }

  private:
    detail::AnchorPtr anchor_;
};

}  // namespace dj
