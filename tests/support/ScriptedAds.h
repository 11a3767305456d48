/*
 * Replaces real advertising with plain records. Calls from the game append to public lists or
 * overwrite public fields, which the test reads back, while the test fills the readiness map and
 * sends results to the registered listener.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/services/AdService.h"

namespace dj::testing {

// An advertising service whose readiness the test sets and whose notifications
// the test sends; it writes down every call.
class ScriptedAds : public AdService {
  public:
    void initialise(const std::string& gameId, bool testMode) override {
        initialisations.push_back(gameId);
        lastTestMode = testMode;
    }
    void setListener(AdListener* l) override { listener = l; }
    bool isReady(const std::string& placement) const override {
        // Uses find because operator[] would insert and so cannot be called in a const method; a
        // placement the test never set counts as not ready.
        const auto it = ready.find(placement);
        return it != ready.end() && it->second;
    }
    void show(const std::string& placement) override { shown.push_back(placement); }
    void setBannerPosition(BannerPosition position) override { bannerPosition = position; }
    void showBanner(const std::string& placement) override { bannersShown.push_back(placement); }
    void hideBanner() override { ++bannerHides; }

    // Calls the listener before returning, so one must have been set first.
    void finish(const std::string& placement, ShowResult result) { listener->onAdFinish(placement, result); }

    std::map<std::string, bool> ready;
    AdListener* listener = nullptr;
    std::vector<std::string> initialisations;
    bool lastTestMode = true;
    std::vector<std::string> shown;
    std::vector<std::string> bannersShown;
    BannerPosition bannerPosition = BannerPosition::TopCenter;
    int bannerHides = 0;
};

}  // namespace dj::testing
