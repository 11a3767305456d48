#pragma once

#include <array>

#include "engine/render/RenderBackend.h"

namespace dj {

// The desktop review sheet as it stands in one frame, in pixels of the target.
struct ReviewSheetView {
    PixelRect screen;
    PixelRect card;  // the sheet, rising from the bottom edge
    std::array<PixelRect, 5> stars;
    PixelRect notNow;
    PixelRect submit;
    int rating = 0;      // stars picked; 0: none yet, and submit cannot be used
    float shade = 1.0f;  // 0 to 1: how far the sheet has come in
    double time = 0.0;   // seconds since it opened
};

// What the desktop's review service looks like: the store's, not the game's.
class ReviewArt {
  public:
    virtual ~ReviewArt() = default;
    virtual void drawSheet(RenderBackend& target, const ReviewSheetView& view) = 0;
};

}  // namespace dj
