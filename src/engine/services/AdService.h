#pragma once

#include <string>

namespace dj {

// How a shown video ended.
enum class ShowResult { Failed, Skipped, Finished };

enum class BannerPosition { BottomCenter, TopCenter };

// Told what the advertising service does. Calls come on the main thread, from
// the service's own tick, never from inside one of the service's operations.
class AdListener {
  public:
    virtual ~AdListener() = default;
    virtual void onAdReady(const std::string& placement) = 0;
    virtual void onAdError(const std::string& message) = 0;
    virtual void onAdStart(const std::string& placement) = 0;
    virtual void onAdFinish(const std::string& placement, ShowResult result) = 0;
};

// The advertising service of the platform: placements (a video, a rewarded
// video, a banner) that load after initialisation and can then be shown.
class AdService {
  public:
    virtual ~AdService() = default;

    virtual void initialise(const std::string& gameId, bool testMode) = 0;
    // One listener; null removes it.
    virtual void setListener(AdListener* listener) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    // A video placement plays full-screen; its end reaches the listener.
    virtual void show(const std::string& placement) = 0;

    virtual void setBannerPosition(BannerPosition position) = 0;
    virtual void showBanner(const std::string& placement) = 0;
    // Hides the banner; it stays loaded and shows again at once.
    virtual void hideBanner() = 0;
};

// The service where a build has none: nothing is ever ready.
class NoAdService : public AdService {
  public:
    void initialise(const std::string&, bool) override {}
    void setListener(AdListener*) override {}
    bool isReady(const std::string&) const override { return false; }
    void show(const std::string&) override {}
    void setBannerPosition(BannerPosition) override {}
    void showBanner(const std::string&) override {}
    void hideBanner() override {}
};

}  // namespace dj
