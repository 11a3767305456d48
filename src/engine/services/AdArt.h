#pragma once

#include "engine/render/RenderBackend.h"

namespace dj {

// What the desktop's advertising service shows: the pictures of its banner and
// its videos, which belong to whoever advertises.
class AdArt {
  public:
    virtual ~AdArt() = default;
    // A banner strip filling `rect`; `time` in seconds animates it.
    virtual void drawBanner(RenderBackend& target, const PixelRect& rect, double time) = 0;
    // A full-screen video `elapsed` seconds into its `length`, with the seconds
    // left, and the skip button in `skip`.
    virtual void drawVideo(RenderBackend& target, double elapsed, double length, double remaining,
                           bool rewarded, const PixelRect& skip) = 0;
};

}  // namespace dj
