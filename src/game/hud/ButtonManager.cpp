/*
 * Hands a button's click on to the world's scene loading and keeps no state.
 */
#include "game/hud/ButtonManager.h"

#include "engine/scene/World.h"

namespace dj {

void ButtonManager::startGame() {
    world().loadScene("GameScene");
}

}  // namespace dj
