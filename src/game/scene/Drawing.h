#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace dj {

// A drawing of the sprite `sprite`, `size` world units, on `object`, at the
// sorting order `order` (DrawOrder.h).
inline SpriteRenderer& drawing(SceneObject& object, std::string sprite, Vec2 size, int order) {
    auto& renderer = object.addComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.size = size;
    renderer.sortingOrder = order;
    return renderer;
}

}  // namespace dj
