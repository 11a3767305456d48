#pragma once

#include "engine/render/RenderBackend.h"

namespace dj::house_ad {

// The local advertising service's only advertisement: Driftjump itself.

// A banner strip filling `rect`; `time` in seconds animates it.
void drawBanner(RenderBackend& target, const PixelRect& rect, double time);

// A full-screen video `elapsed` seconds into its `length`, with the seconds
// left, and the skip button in `skip`.
void drawVideo(RenderBackend& target, double elapsed, double length, double remaining, bool rewarded,
               const PixelRect& skip);

}  // namespace dj::house_ad
