#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Wiring.h"

namespace dj {

// On the player (tag "Player"): when the scene starts, dresses the player in
// the chosen character and shows the chosen level world, both named in the
// progress record ("Character_7" is entry 6, "Level_10" entry 9). The lists
// are also the catalogue: their sizes are the totals the carousels show.
//
// A saved name that names no entry (unknown, malformed, "Character_0",
// negative, empty, null) gives entry 0 for this run and one error line; the
// record keeps what it holds until the player chooses again.
class LevelSelector : public Component {
  public:
    // The visual of each character, entry k for "Character_" k + 1. A copy of
    // the chosen one becomes a child of the player.
    std::vector<Template> charactersGO;
    // The level worlds, entry k for "Level_" k + 1; child 0 of each is its
    // background. The scene stores entry 0 active and the others inactive.
    std::vector<Ref<SceneObject>> levelsGO;
    // The chosen level's background, which rides with the player from the
    // start step on (the defeat detaches it and a revival attaches it again).
    Ref<SceneObject> activeLevelGOBackground;

    // The number after the last '_' (or the whole text without one), a
    // decimal integer, less 1: "Character_7" gives 6. -1 for anything that is
    // not a positive decimal integer within the int range.
    static int GetTrailingIndex(std::string_view inputStr);
    // Attaches a copy of `character` to the player, 0.989 under its centre,
    // named as the template in lower case, and rebinds the player's animator.
    void instantiateCharacter(const Template& character);

    // The level world shown in this run, once started.
    SceneObject* activeLevel() const { return activeLevelGO.get(); }
    // The character visual attached at the start step, if any.
    SceneObject* characterVisual() const { return characterVisual_.get(); }

  protected:
    const char* componentName() const override { return "LevelSelector"; }
    void wiring(Wiring& wiring) const override;
    void start() override;

  private:
    // The entry `name` names in a list of `count`, or 0 with an error line.
    int entryOf(const std::string& field, std::string_view name, bool null, std::size_t count);

    Ref<SceneObject> activeLevelGO;
    Ref<SceneObject> characterVisual_;
};

}  // namespace dj
