#include "game/services/AdsManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"

namespace dj {

const std::string AdsManager::storeID = DRIFTJUMP_AD_GAME_ID;

AdService& AdsManager::service() const {
    return world().ads();
}

void AdsManager::awake() {
    // A duplicate stops here, so it neither takes over the listener nor initialises the service a
    // second time.
    if (!takeSingleInstance(instance, *this)) return;
    service().setListener(this);
    service().initialise(storeID, testMode);
}

void AdsManager::onDestroy() {
    // A duplicate is destroyed too, and must leave the registered instance's listener in place.
    if (instance.get() == this) service().setListener(nullptr);
}

std::vector<LocalAdPlacement> AdsManager::localPlacements() {
    using Kind = LocalAdPlacement::Kind;
    return {{videoID, Kind::Video}, {rewardedID, Kind::RewardedVideo}, {bannerID, Kind::Banner}};
}

void AdsManager::ShowStandardAd() {
    if (!instance) return;
    if (instance->service().isReady(videoID)) instance->service().show(videoID);
}

void AdsManager::ShowBanner() {
    if (!instance) return;
    // One wait at a time: every run asks again, and a banner that never gets
    // ready (no service, no fill) would leave a wait behind for each run. A
    // request while one waits still shows a ready banner at once.
    if (instance->world().scheduler().isRunning(instance->bannerWait_)) {
        if (!instance->service().isReady(bannerID)) return;
        instance->stopRoutine(instance->bannerWait_);
    }
    instance->bannerWait_ = instance->startRoutine(instance->ShowBannerWhenReady());
}

Routine AdsManager::ShowBannerWhenReady() {
    // Game time: while the game is frozen a banner that is not ready stays pending.
    while (!service().isReady(bannerID)) co_await waitSeconds(0.5);
    service().setBannerPosition(BannerPosition::BottomCenter);
    service().showBanner(bannerID);
}

void AdsManager::HideBanner() {
    if (instance) instance->service().hideBanner();
}

bool AdsManager::RewardedReady() {
    return instance && instance->service().isReady(rewardedID);
}

bool AdsManager::ShowRewardedAd(std::function<void()> success, std::function<void()> skipped,
                                std::function<void()> failed) {
    if (!instance) return false;
    // Stored before show(), so that a finish reported from inside that call already finds them.
    // They replace the previous request's callbacks even when this call goes on to return false.
    instance->adSuccess = std::move(success);
    instance->adSkipped = std::move(skipped);
    instance->adFailed = std::move(failed);
    if (!instance->service().isReady(rewardedID)) return false;
    instance->service().show(rewardedID);
    return true;
}

void AdsManager::onAdReady(const std::string& /*placement*/) {}
void AdsManager::onAdError(const std::string& /*message*/) {}
void AdsManager::onAdStart(const std::string& /*placement*/) {}

void AdsManager::onAdFinish(const std::string& placement, ShowResult result) {
    // Videos from ShowStandardAd end here, as they have no callbacks.
    if (placement != rewardedID) return;
    // Copied first: a callback may start a new request, which replaces the members.
    std::function<void()> callback;
    switch (result) {
        case ShowResult::Failed:
            callback = adFailed;
            break;
        case ShowResult::Skipped:
            callback = adSkipped;
            break;
        case ShowResult::Finished:
            callback = adSuccess;
            break;
    }
    // A caller may pass an empty function, and calling an empty std::function throws.
    if (callback) world().guarded(*this, "onAdFinish", callback);
}

}  // namespace dj
