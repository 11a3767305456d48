#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "nrbf/GameProgressData.h"

namespace dj {

// The rate-the-game prompt. At the start of every run it opens if the player
// has unlocked 2 x rateMeCount + 2 characters, and removes itself for good
// once rateMeCount reaches 5. A rating of 4 or more asks the store for its
// in-app review, and opens the store page if that request fails; any rating
// finishes the prompt, "later" puts it off by two more characters. While it is
// open (its child 0, the panel, is active) the banner is hidden and the
// player's first tap does not start the run.
//
// The scene sets the references; star and face names end in their digit.
class RateMe : public Component {
  public:
    // The app's store page address, a setting of the build.
    static const std::string storeURL;

    Ref<SceneObject> background;
    Ref<SceneObject> rateSmiles;  // children: the faces, each shown from the rating its name ends in
    Ref<SceneObject> rateStars;   // children: the star buttons; each one's child 0 is its lit look
    Ref<ui::Button> submitBtn;
    int currSelectedIndex = 0;
    nrbf::GameProgressData* progress = nullptr;

    // The later button's handler, bound in the scene.
    void rateLater();
    void submitRating();
    void manageSelection(SceneObject* selectedItem);
    void manageSmile(int currSelectedIndex);
    // Opens the prompt now, whatever the counts say; for previews.
    void openPrompt();
    bool isOpen() const;

  protected:
    void start() override;

  private:
    void shouldEnableRateMe();
    void closePrompt();
    static int ratingOf(const SceneObject& item);
};

}  // namespace dj
