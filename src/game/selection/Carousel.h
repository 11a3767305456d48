#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "nrbf/GameProgressData.h"

namespace dj {

class LevelSelector;
using nrbf::GameProgressData;

// A carousel of items to buy with stars and to play: what CharacterManager and
// LevelManager share. Each item is a child of the scroll view's content, named
// as the progress record names it, with an image on its child 0; the scroll
// view wraps the row around and keeps the content's children in on-screen
// order, so the child at centreIndex() is the one in the middle of the view.
// The centred item is shown in the focus display (one child per item, named
// alike, with an image on its child 0), decides the faces of the buy-or-play
// button (child 0 the play face, child 1 the buy face), and is what a click
// on that button buys or plays. Locked items are drawn grey; the centred
// one is drawn at full strength and a little larger, as the one chosen.
//
// A content with fewer children than centreIndex() + 1 has no centred item:
// nothing is shown in focus, the button keeps its faces and a click on it
// does nothing.
class Carousel : public Component {
  public:
    static constexpr int kPrice = 50;  // stars, for any item

    Ref<ui::Text> unlockedNum;  // "unlocked/total"
    Ref<ui::Text> placeNum;     // the centred item's place in the catalogue: "number/total"
    Ref<ui::ScrollRect> scrollRect;
    Ref<AudioSource> scrollAudioSource;  // on this object (found at start)
    Ref<ui::Button> buyPlayBtn;
    ui::ImageMaterial grayscaleMat = ui::ImageMaterial::Grayscale;
    ClipPtr scrollClip;                   // each change of the centred item
    ClipPtr btnClickClip;                 // a play click
    ClipPtr unlockSuccessClip;            // a buy
    Ref<SceneObject> musicHolder;         // tag "Music" (found at start)
    Ref<AudioSource> genericAudioSource;  // on musicHolder's child 0 (found at start)
    Ref<SceneObject> player;              // tag "Player" (found at start)
    Ref<ui::Text> starCounter;            // tag "StarCounter" (found at start)

    // Listens to the scroll view's value changes; `value` is not looked at.
    void scrollRectCallBack(float value);
    // "unlocked/total": the progress record's unlocked items, and the
    // catalogue's size (the player's LevelSelector's list, or without one
    // the number of items in the row).
    void setTotalUnlocked();
    // Takes the scroll listener off and puts it back at the end of the frame.
    Routine RestartScript();

    // How much larger the centred item is drawn than the others.
    static constexpr float kCentredScale = 1.05f;

  protected:
    // The names the two carousels give to their lists.
    struct Kind {
        int centreIndex;  // of the content's children: the one in the middle of the view
        std::vector<nrbf::NullableString> GameProgressData::*unlocked;
        nrbf::NullableString GameProgressData::*chosen;       // set by a play click
        std::size_t (*catalogueCount)(const LevelSelector&);  // the total
    };
    explicit Carousel(const Kind& kind) : kind_(kind) {}

    virtual Ref<SceneObject>& content() = 0;
    virtual Ref<SceneObject>& focus() = 0;
    virtual std::string& current() = 0;

    // The steps the two carousels share, under their own names there.
    void evaluateCentre();
    void enableFocus(const std::string& name);
    void checkFor(const std::string& name);
    void buyPlay(int price);
    void setCurrent(const std::string& name);
    Routine centerOnFirst();

    void onEnable() override;
    void onDisable() override;
    void start() override;

  private:
    bool isUnlocked(const std::string& name) const;
    std::size_t catalogueSize();
    void playOn(const Ref<AudioSource>& source, const ClipPtr& clip);

    Kind kind_;
    int listener_ = 0;
};

}  // namespace dj
