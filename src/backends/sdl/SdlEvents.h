#pragma once

#include <SDL.h>

#include "engine/core/Math.h"

namespace dj {

// What one SDL event means to the frame loop. Mouse buttons, fingers and the
// space key all act as the primary pointer; Esc and a phone's back button are
// the back key. Positions are in pixels of the render target (y down), which
// differ from window points on high-DPI screens.
struct AppEvent {
    enum class Kind { None, Press, Release, Move, Back, Quit, Pause, Resume, ToggleFullscreen, Resized };
    Kind kind = Kind::None;
    Vec2 position;       // Press, Move; a space-key press has none and keeps the pointer where it is
    bool keyed = false;  // a press or release of the space key
};

// `windowSize` in window points, `targetSize` in target pixels.
AppEvent translateEvent(const SDL_Event& event, Vec2 windowSize, Vec2 targetSize);

}  // namespace dj
