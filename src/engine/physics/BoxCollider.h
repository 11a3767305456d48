#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Fixture;

namespace dj {

// A box shape on its scene object. A solid box is a Box2D shape and produces
// contacts; a trigger box is an area that reports colliders entering and leaving.
class BoxCollider final : public Component {
  public:
    BoxCollider() = default;
    BoxCollider(Vec2 size, Vec2 offset = {}, bool trigger = false)
        : size_(size), offset_(offset), trigger_(trigger) {}

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    // The box in world units, as the object stands now (axis-aligned around a rotated box).
    Rect bounds() const;
    std::uint64_t serial() const { return serial_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics;
    void refresh();

    Vec2 size_{1.0f, 1.0f};
    Vec2 offset_;
    bool trigger_ = false;
    bool registered_ = false;
    std::uint64_t serial_ = 0;
    b2Fixture* fixture_ = nullptr;
    const SceneObject* owner_ = nullptr;  // the object of the body it belongs to, as last found
    unsigned ownerStamp_ = 0;
};

}  // namespace dj
