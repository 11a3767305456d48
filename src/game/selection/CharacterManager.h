#pragma once

#include <string>

#include "game/selection/Carousel.h"

namespace dj {

// The character carousel: "Character_1" to "Character_30" in a row that wraps
// around, the centred one (child 15 of the content) in the focus display, one
// button that buys it for 50 stars or plays it. A play click stores it as the
// progress record's currentCharacter, which the next load of the scene
// dresses the player in; the defeat screen's handler on the same button
// starts that load.
class CharacterManager : public Carousel {
  public:
    static constexpr int kCentreIndex = 15;

    CharacterManager();

    Ref<SceneObject> characters;      // the scroll view's content (taken from it at start)
    Ref<SceneObject> characterFocus;  // one child per character, named alike
    std::string currentCharacter;     // the centred item; empty until the row is first evaluated

    const std::string& OnCurrentCharacterChanged() const { return currentCharacter; }
    // Stores the centred item and sets the button's faces for it.
    void OnCurrentCharacterChanged(const std::string& value) { setCurrent(value); }

    // Greys the locked items, marks the centred one and shows it in focus.
    void DisableAllExceptCenterCharacter() { evaluateCentre(); }
    // Shows only the focus child named `characterName`, grey if it is locked.
    void EnableCharacterFocus(const std::string& characterName) { enableFocus(characterName); }
    // The play face for an owned character, the buy face otherwise; the scroll sound.
    void CheckForCharacter(const std::string& characterName) { checkFor(characterName); }
    // A click on the button: plays the centred character if it is owned, buys
    // it if the star counter shows at least `characterPrice`, else nothing.
    void BuyPlayCharacter(int characterPrice) { buyPlay(characterPrice); }
    // At the end of the frame: shows the row and puts it just past its left end.
    Routine CenterOnFirstCharacter() { return centerOnFirst(); }

  protected:
    Ref<SceneObject>& content() override { return characters; }
    Ref<SceneObject>& focus() override { return characterFocus; }
    std::string& current() override { return currentCharacter; }
};

}  // namespace dj
