#pragma once

namespace dj {

class World;
class SceneObject;
class DefeatManager;
class CharacterManager;
class LevelManager;
struct GameSounds;
namespace ui {
class Button;
}

// The character and the level carousels of "GameScene", each a screen of its
// own on a canvas over the rest of the game, hidden until its button opens
// it: a title, the star total, the centred item large in focus with its
// name, its place in the catalogue ("7/30"), the row of items that wraps
// around, the count of items owned, and the buy-or-play button. The two buttons that open them stand on
// `menu` (the start panel); each screen's back button closes it again.
struct Carousels {
    ui::Button& characterBtn;      // on the menu; child 0 the next-character hint, child 1 its label
    ui::Button& levelBtn;          // on the menu
    ui::Button& buyPlayBtn;        // the character carousel's; child 0 the play face, child 1 the buy face
    ui::Button& backToLevel;       // closes the character carousel
    ui::Button& buyPlayLevelBtn;   // the level carousel's
    ui::Button& backToStartLevel;  // closes the level carousel
    CharacterManager& characters;
    LevelManager& levels;
    SceneObject& characterScreen;
    SceneObject& levelScreen;

    // Gives the defeat screen the buttons it listens to.
    void wire(DefeatManager& defeat) const;
};
Carousels buildCarousels(World& world, SceneObject& menu, const GameSounds& sounds);

}  // namespace dj
