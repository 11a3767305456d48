#pragma once

#include "engine/audio/AudioClip.h"

namespace dj {

// The gallery's sounds, synthesised once: a short looping theme and a pop for
// its buttons.
struct GallerySounds {
    ClipPtr theme;
    ClipPtr pop;

    static const GallerySounds& get();
};

}  // namespace dj
