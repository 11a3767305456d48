#pragma once

#include <string>

#include "engine/core/Math.h"

namespace dj {

class World;
class SceneObject;

// Where a finger presses, for the scripted taps and the autoplay bot.

// The window pixel (y down) of a point of the 1080 x 1920 reference canvas,
// given from its top left with y down, as in a screenshot of that size. On a
// screen of another shape the reference canvas lies in the middle of the
// larger canvas that covers the screen.
Vec2 referenceCanvasPoint(const World& world, Vec2 reference);

// The UI element a name stands for: "resumeBtn", "adBtn", "characterBtn" and
// "levelBtn" are the buttons in those fields of the DefeatManager on the
// canvas tagged "UiManager", whatever their objects are called; any other
// name is the first active object of that name with a RectTransform. Null
// when there is none, or it is not active.
SceneObject* namedElement(const World& world, const std::string& name);

// The middle of a UI element's rectangle, in window pixels.
Vec2 elementCentre(SceneObject& element);

// Whether a press at the middle of `element` reaches it: it is active and the
// front-most UI element there is it or lies inside it.
bool pressReaches(const World& world, SceneObject& element);

}  // namespace dj
