#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace dj {
class World;
class SceneObject;
}  // namespace dj

namespace dj::ui {

class Canvas;
class Graphic;

// One element under the pointer. The pointers stay valid for the rest of the
// frame (destruction waits for its end); keep a Ref to hold on longer.
struct UiHit {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// Every raycast target (an enabled Image or Text with raycastTarget, on an
// active object of an enabled canvas, inside any RectMask above it) under the
// window pixel `position`, front to back: canvases of higher sortingOrder
// first, and within a canvas the element drawn last first. Elements behind
// others are reported too.
std::vector<UiHit> raycastAll(const World& world, Vec2 position);

// Whether one of the hits is on an object named exactly `name`.
bool anyHitNamed(const std::vector<UiHit>& hits, std::string_view name);

}  // namespace dj::ui
