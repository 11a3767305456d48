/*
 * Hands a click on to the world's scene loading and keeps no state.
 */
#include "game/hud/Click.h"

#include "engine/scene/World.h"

namespace dj {

void Click::Play() {
    world().loadScene("GameScene");
}

}  // namespace dj
