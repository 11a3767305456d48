/*
 * Picks the box that counts for contacts by walking an object's colliders in the order
 * getComponents gives them.
 */
#include "game/world/SolidBox.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

namespace dj {

const BoxCollider* solidBox(const SceneObject& object) {
    for (const auto* box : object.getComponents<BoxCollider>())
        if (!box->isTrigger() && box->isActiveAndEnabled()) return box;
    return nullptr;
}

}  // namespace dj
