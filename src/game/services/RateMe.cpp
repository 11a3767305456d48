/*
 * Decides at scene start whether to ask for a rating, then carries the prompt from a star click to
 * its closing. openPrompt connects the buttons, manageSelection keeps the picked rating in
 * currSelectedIndex, and submitRating acts on it. The saved rateMeCount serves both as the number
 * of postponements and, at 5, as the mark that the prompt is finished.
 */
#include "game/services/RateMe.h"

#include <stdexcept>

#include "engine/device/Device.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/ReviewService.h"
#include "game/core/SavedProgress.h"
#include "game/services/AdsManager.h"

namespace dj {

const std::string RateMe::storeURL = DRIFTJUMP_STORE_URL;

void RateMe::start() {
    progress = progressRecord();
    if (!progress) return;
    // Submitting sets the count to 5 at once; postponing reaches it on the fifth time.
    if (progress->rateMeCount >= 5) {
        world().destroy(sceneObject());
        return;
    }
    shouldEnableRateMe();
}

void RateMe::shouldEnableRateMe() {
    const auto unlocked = static_cast<int>(progress->unlockedCharacters.size());
    // The match is exact: count 0 opens the prompt at 2 unlocked characters and count 1 at 4,
    // while 3 opens it at neither.
    if (unlocked == 2 * progress->rateMeCount + 2) openPrompt();
}

void RateMe::openPrompt() {
    // Without a panel child nothing is connected and the banner stays as it is.
    if (sceneObject().childCount() == 0) return;
    sceneObject().child(0)->setActive(true);
    if (background) background->setActive(true);
    // The listeners hold Refs and test them at each click, so a click that comes after the prompt
    // or the star has gone does nothing.
    const Ref<RateMe> self(*this);
    if (rateStars)
        for (SceneObject* star : rateStars->children()) {
            auto* button = star->getComponent<ui::Button>();
            if (!button) continue;
            const Ref<SceneObject> item(*star);
            button->onClick.addListener([self, item] {
                if (self && item) self->manageSelection(item.get());
            });
        }
    if (submitBtn)
        submitBtn->onClick.addListener([self] {
            if (self) self->submitRating();
        });
    AdsManager::HideBanner();
}

bool RateMe::isOpen() const {
    return sceneObject().childCount() > 0 && sceneObject().child(0)->activeSelf();
}

int RateMe::ratingOf(const SceneObject& item) {
    const std::string& name = item.name();
    // Only the last character counts: a name ending in "4" rates 4, one ending in "10" rates 0.
    if (name.empty() || name.back() < '0' || name.back() > '9')
        throw std::invalid_argument("\"" + name + "\" does not end in a digit");
    return name.back() - '0';
}

void RateMe::manageSelection(SceneObject* selectedItem) {
    if (!selectedItem) return;
    currSelectedIndex = ratingOf(*selectedItem);
    if (submitBtn) submitBtn->interactable = true;
    if (!rateStars) return;
    for (SceneObject* star : rateStars->children()) {
        SceneObject* lit = star->child(0);
        // For a rating of 3, stars 1 to 3 are lit and 4 and 5 go dark, so picking a lower star
        // later also takes light away.
        if (currSelectedIndex < ratingOf(*star)) {
            if (lit) lit->setActive(false);
        } else {
            if (lit) lit->setActive(true);
            manageSmile(currSelectedIndex);
        }
    }
}

void RateMe::manageSmile(int selected) {
    if (!rateSmiles) return;
    // Faces add up rather than replace each other: a rating of 3 leaves those ending in 1, 2 and 3
    // active.
    for (SceneObject* face : rateSmiles->children()) face->setActive(selected >= ratingOf(*face));
}

void RateMe::submitRating() {
    if (progress) {
        // Saved before the store is asked, so the prompt counts as finished however the review
        // request ends.
        progress->rateMeCount = 5;
        saveProgress();
    }
    if (currSelectedIndex > 3) {
        // The request completes after the panel has closed, maybe after the
        // scene has been reloaded: the handler needs nothing of this prompt.
        World* w = &world();
        w->review().requestReviewFlow([w](const ReviewRequestResult& result) {
            if (!result.ok())
                w->device().openUrl(storeURL);
            else
                w->review().launchReviewFlow(*result.info);
        });
    }
    closePrompt();
}

void RateMe::rateLater() {
    if (progress) {
        // Raising the count moves the next opening two characters on: from 0 to 1 it goes from 2
        // to 4.
        progress->rateMeCount = progress->rateMeCount + 1;
        saveProgress();
    }
    closePrompt();
}

void RateMe::closePrompt() {
    if (sceneObject().childCount() > 0) sceneObject().child(0)->setActive(false);
    // Both submitting and postponing end here, which brings back the banner that openPrompt hid.
    AdsManager::ShowBanner();
}

}  // namespace dj
