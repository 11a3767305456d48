#pragma once

namespace dj {

class BoxCollider;
class SceneObject;

// The first box of `object` that bodies collide with: not a trigger, and
// enabled on an active object. None if it has no such box.
const BoxCollider* solidBox(const SceneObject& object);

}  // namespace dj
