#pragma once

#include "engine/services/AdArt.h"

namespace dj {

// The desktop advertising service's only advertisement: Driftjump itself.
class HouseAd : public AdArt {
  public:
    void drawBanner(RenderBackend& target, const PixelRect& rect, double time) override;
    void drawVideo(RenderBackend& target, double elapsed, double length, double remaining, bool rewarded,
                   const PixelRect& skip) override;
};

}  // namespace dj
