/*
 * Starts an ad through AdsManager with callbacks that each hold a Ref to the owner and test it
 * first, so an ad that ends after the owner is gone calls nothing.
 */
#include "game/services/RewardedVideo.h"

#include <utility>

#include "engine/scene/World.h"
#include "game/services/AdsManager.h"

namespace dj {

void showRewardedVideo(Component& owner, std::function<void()> watched, std::function<void()> otherwise,
                       std::function<void()> notReady) {
    const Ref<Component> self(&owner);
    // `how` is kept as a bare pointer, so it must outlive the ad, as the literals passed below do.
    const auto ended = [self, otherwise](const char* how) {
        return [self, otherwise, how] {
            if (!self) return;
            self->world().log().info(how);
            if (otherwise) otherwise();
        };
    };
    const bool shown = AdsManager::ShowRewardedAd(
        [self, watched = std::move(watched)] {
            if (self && watched) watched();
        },
        ended("Ad skipped"), ended("Ad failed to load"));
    if (shown) return;
    if (notReady)
        notReady();
    else if (otherwise)
        otherwise();
}

}  // namespace dj
