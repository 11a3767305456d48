#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/services/AdService.h"
#include "engine/services/LocalAdService.h"

namespace dj {

// The game's contact with the advertising service (World::ads()): it
// initialises the service once per app run, shows the bottom banner once it
// is ready, shows videos, and routes a rewarded video's end to the callbacks
// of the latest request. The first manager created takes the role and
// survives scene loads; later copies remove their own scene object.
class AdsManager : public Component, public AdListener {
  public:
    static const std::string storeID;  // the service's game identifier, a setting of the build
    static inline const std::string videoID = "video";
    static inline const std::string rewardedID = "rewardedVideo";
    static inline const std::string bannerID = "banner";
    static constexpr bool testMode = false;
    // The three placements by these names, for the desktop's local service.
    static std::vector<LocalAdPlacement> localPlacements();

    inline static Ref<AdsManager> instance;

    std::function<void()> adSuccess;
    std::function<void()> adSkipped;
    std::function<void()> adFailed;

    // Each operation acts through `instance` and does nothing without one.
    static void ShowStandardAd();
    // Shows the banner once it is ready, testing every 0.5 s of game time;
    // asked again while it waits, it goes on waiting once (or shows a ready
    // banner at once).
    static void ShowBanner();
    static void HideBanner();
    // Whether a rewarded video is ready to be shown now.
    static bool RewardedReady();
    // False, calling nothing, when no rewarded video is ready.
    static bool ShowRewardedAd(std::function<void()> success, std::function<void()> skipped,
                               std::function<void()> failed);

    void onAdReady(const std::string& placement) override;
    void onAdError(const std::string& message) override;
    void onAdStart(const std::string& placement) override;
    void onAdFinish(const std::string& placement, ShowResult result) override;

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    Routine ShowBannerWhenReady();
    AdService& service() const;

    RoutineHandle bannerWait_;
};

}  // namespace dj
