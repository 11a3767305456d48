#pragma once

#include <string>

#include "engine/services/AdArt.h"

namespace dj {

class World;

// The advertisement's texts, in the language in use; "%s" in bannerTitle is
// the game's name, in rewardIn and endsIn the seconds left.
struct HouseAdTexts {
    std::string play, bannerTitle, bannerBody, badge, tagline, playFree, rewardIn, endsIn, skip;

    static HouseAdTexts from(World& world);
};

// The desktop advertising service's only advertisement: Driftjump itself.
class HouseAd : public AdArt {
  public:
    HouseAdTexts texts;

    void drawBanner(RenderBackend& target, const PixelRect& rect, double time) override;
    void drawVideo(RenderBackend& target, double elapsed, double length, double remaining, bool rewarded,
                   const PixelRect& skip) override;
};

}  // namespace dj
