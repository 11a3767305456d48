/*
 * Keeps a scrolling row of items, the focus display and the buy-or-play button in step with the
 * saved progress. A scroll change runs evaluateCentre, which styles the row and passes the centred
 * item's name to enableFocus; when that name is new, setCurrent stores it and checkFor sets the
 * button's faces. A click goes to buyPlay, which acts on the stored name and, after a buy, runs
 * the display steps again. The row, the focus display and the stored name belong to the derived
 * class and are reached through content(), focus() and current().
 */
#include "game/selection/Carousel.h"

#include <algorithm>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/EndlessScroll.h"
#include "game/core/Saturating.h"
#include "game/core/SavedProgress.h"
#include "game/selection/LevelSelector.h"

namespace dj {

namespace {

// The image on child 0 of `object`.
ui::Image* imageOf(const SceneObject& object) {
    SceneObject* picture = object.child(0);
    return picture ? picture->getComponent<ui::Image>() : nullptr;
}

// Null when the button is missing or has too few children: index 1 needs at least two.
SceneObject* face(const Ref<ui::Button>& button, int index) {
    return button && button->sceneObject().childCount() > index ? button->sceneObject().child(index)
                                                                : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- lifetime

void Carousel::onEnable() {
    // A listener_ of 0 means not listening. Testing it keeps a second enable from adding a second
    // listener, which would run each scroll change twice.
    if (!scrollRect || listener_) return;
    // The listener holds a Ref and tests it on each call, rather than trusting a bare `this` that
    // may be gone by then.
    Ref<Carousel> self(this);
    listener_ = scrollRect->onValueChanged.addListener([self](float value) {
        if (self) self->scrollRectCallBack(value);
    });
}

void Carousel::onDisable() {
    if (scrollRect && listener_) scrollRect->onValueChanged.removeListener(listener_);
    // Back to 0, or the next onEnable would take the carousel for still listening and add nothing.
    listener_ = 0;
}

void Carousel::start() {
    // Found before setTotalUnlocked runs below, which takes the total from the player's
    // LevelSelector.
    player = world().findWithTag("Player");
    content() = scrollRect && scrollRect->content ? &scrollRect->content->sceneObject() : nullptr;
    scrollAudioSource = sceneObject().getComponent<AudioSource>();
    startRoutine(RestartScript());
    if (SceneObject* stars = world().findWithTag("StarCounter"))
        starCounter = stars->getComponent<ui::Text>();
    musicHolder = world().findWithTag("Music");
    if (musicHolder)
        if (SceneObject* effects = musicHolder->child(0))
            genericAudioSource = effects->getComponent<AudioSource>();
    startRoutine(centerOnFirst());
    setTotalUnlocked();
    if (buyPlayBtn) {
        Ref<Carousel> self(this);
        buyPlayBtn->onClick.addListener([self] {
            if (self) self->buyPlay(kPrice);
        });
    }
}

// The routine has to go on running while the component is disabled, since its own last step
// enables it again.
Routine Carousel::RestartScript() {
    setEnabled(false);
    co_await endOfFrame();
    setEnabled(true);
}

Routine Carousel::centerOnFirst() {
    co_await endOfFrame();
    // Tested after the wait, as the scroll view may have gone in the meantime.
    if (!scrollRect) co_return;
    scrollRect->sceneObject().setActive(true);
    scrollRect->setNormalizedPosition(-0.001f);
}

// ---------------------------------------------------------------- the centre

void Carousel::scrollRectCallBack(float) {
    // The row is put in on-screen order first, so that the middle child is the
    // centred one even in the frame in which the row moved.
    if (scrollRect)
        if (auto* endless = scrollRect->sceneObject().getComponent<ui::EndlessScroll>()) endless->refresh();
    evaluateCentre();
}

// Goes over the whole row each time, so that an item which has left the centre loses its larger
// scale without anyone remembering which it was. With a centreIndex of 2 the third child is
// centred; in a row of two, none is, and enableFocus is not called.
void Carousel::evaluateCentre() {
    const SceneObject* row = content().get();
    if (!row) return;
    // Over a copy of the list: showing the focus runs other components' steps.
    const std::vector<SceneObject*> items = row->children();
    for (std::size_t i = 0; i < items.size(); ++i) {
        SceneObject& item = *items[i];
        ui::Image* image = imageOf(item);
        const bool centred = static_cast<int>(i) == kind_.centreIndex;
        // The centred item stands out as the one chosen, never dimmer than a
        // locked one beside it: locked items read as locked by their grey
        // and their lock.
        if (image) image->color.a = 1.0f;
        const float scale = centred ? kCentredScale : 1.0f;
        item.setLocalScale({scale, scale});
        if (centred) enableFocus(item.name());
        // Looked up afresh on every pass, which is how an item just bought loses its grey.
        if (image) image->material = isUnlocked(item.name()) ? ui::ImageMaterial::Normal : grayscaleMat;
    }
}

// Shows the child called `name` and hides the others. If no child has that name, all are hidden
// and current() keeps its old value.
void Carousel::enableFocus(const std::string& name) {
    if (!focus()) return;
    const std::vector<SceneObject*> shown = focus()->children();
    for (SceneObject* child : shown) {
        if (child->name() != name) {
            child->setActive(false);
            continue;
        }
        child->setActive(true);
        if (ui::Image* image = imageOf(*child))
            image->material = isUnlocked(name) ? ui::ImageMaterial::Normal : grayscaleMat;
        // Scrolling calls this again and again for the same item; without the test, each call
        // would go on to checkFor and play the scroll sound.
        if (current() != name) setCurrent(name);
    }
}

void Carousel::setCurrent(const std::string& name) {
    current() = name;
    if (placeNum) {
        const int index = LevelSelector::GetTrailingIndex(name);
        // The index counts from 0 and the label from 1: index 2 in a catalogue of 8 reads "3/8".
        placeNum->text = std::to_string(index + 1) + "/" + std::to_string(catalogueSize());
    }
    checkFor(name);
}

// Exactly one of the two faces is left active, and buyPlay later reads the buy face to tell a buy
// from a play. Each call also plays scrollClip, the one after a buy included.
void Carousel::checkFor(const std::string& name) {
    const bool unlocked = isUnlocked(name);
    if (SceneObject* play = face(buyPlayBtn, 0)) play->setActive(unlocked);
    if (SceneObject* buy = face(buyPlayBtn, 1)) buy->setActive(!unlocked);
    playOn(scrollAudioSource, scrollClip);
}

// ---------------------------------------------------------------- buying and playing

void Carousel::buyPlay(int price) {
    // Nothing centred yet (or ever, in a short row): nothing to buy or play.
    if (current().empty()) return;
    GameProgressData* progress = progressRecord();
    const SceneObject* buy = face(buyPlayBtn, 1);
    // The face on show decides, not the record: an active buy face means a buy. A button without a
    // second child counts as showing play.
    if (!buy || !buy->activeSelf()) {
        if (progress) {
            // kind_ holds a pointer to the member, so each carousel writes its own field of the
            // shared record.
            progress->*kind_.chosen = current();
            saveProgress();
        }
        playOn(genericAudioSource, btnClickClip);
        return;
    }
    if (!starCounter) return;
    // The balance is read from the label, not from the record. With 120 on it and a price of 50,
    // 70 is shown and then stored; exactly 50 is enough and leaves 0.
    const std::int32_t stars = labelCount(starCounter->text);
    if (stars < price) return;
    starCounter->text = std::to_string(stars - price);
    if (progress) {
        // The new balance and the unlocked name both go in before the one save, so that neither is
        // saved without the other.
        progress->currentStars = labelCount(starCounter->text);
        (progress->*kind_.unlocked).push_back(current());
        saveProgress();
    }
    playOn(genericAudioSource, unlockSuccessClip);
    // A copy, because the steps below take the name by reference and setCurrent can write to
    // current().
    const std::string bought = current();
    // Called directly: current() has not changed, so enableFocus would not get as far as checkFor,
    // and the button would keep its buy face.
    checkFor(bought);
    setTotalUnlocked();
    evaluateCentre();
    enableFocus(bought);
}

void Carousel::setTotalUnlocked() {
    if (!unlockedNum) return;
    const GameProgressData* progress = progressRecord();
    // Without a progress record the count is 0, in line with isUnlocked, which then takes every
    // item for locked.
    const std::size_t unlocked = progress ? (progress->*kind_.unlocked).size() : 0;
    unlockedNum->text = std::to_string(unlocked) + "/" + std::to_string(catalogueSize());
}

// ---------------------------------------------------------------- helpers

bool Carousel::isUnlocked(const std::string& name) const {
    const GameProgressData* progress = progressRecord();
    if (!progress) return false;
    const auto& list = progress->*kind_.unlocked;
    // The whole name has to match, so an item's object name must be spelt just as the record has
    // it.
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::size_t Carousel::catalogueSize() {
    if (player)
        if (const auto* selector = player->getComponent<LevelSelector>())
            return kind_.catalogueCount(*selector);
    // Reached when there is no player or it has no LevelSelector; with no row either, the total is
    // 0.
    const SceneObject* row = content().get();
    return row ? static_cast<std::size_t>(row->childCount()) : 0;
}

void Carousel::playOn(const Ref<AudioSource>& source, const ClipPtr& clip) {
    // Source and clip are both optional, and a missing one just means no sound.
    if (source && clip) source->playOneShot(clip);
}

}  // namespace dj
