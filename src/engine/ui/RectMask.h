#pragma once

#include "engine/scene/Component.h"

namespace dj::ui {

// Clips the drawing of everything below its object to the object's rectangle,
// and lets pointer casts hit it only inside. A scroll view's viewport has one.
class RectMask : public Component {};

}  // namespace dj::ui
