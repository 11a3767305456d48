#pragma once

#include <string>

#include "game/selection/Carousel.h"

namespace dj {

// The level carousel: "Level_1" to "Level_10", the centred one child 5 of the
// content; otherwise as CharacterManager. A play click stores the progress
// record's currentLevel.
class LevelManager : public Carousel {
  public:
    static constexpr int kCentreIndex = 5;

    LevelManager();

    Ref<SceneObject> levels;      // the scroll view's content (taken from it at start)
    Ref<SceneObject> levelFocus;  // one child per level, named alike
    std::string currentLevel;     // the centred item; empty until the row is first evaluated

    const std::string& OnCurrentLevelChanged() const { return currentLevel; }
    void OnCurrentLevelChanged(const std::string& value) { setCurrent(value); }

    void DisableAllExceptCenterLevel() { evaluateCentre(); }
    void EnableLevelFocus(const std::string& levelName) { enableFocus(levelName); }
    void CheckForLevel(const std::string& levelName) { checkFor(levelName); }
    void BuyPlayLevel(int levelPrice) { buyPlay(levelPrice); }
    Routine CenterOnFirstLevel() { return centerOnFirst(); }

  protected:
    Ref<SceneObject>& content() override { return levels; }
    Ref<SceneObject>& focus() override { return levelFocus; }
    std::string& current() override { return currentLevel; }
};

}  // namespace dj
