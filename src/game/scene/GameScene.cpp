#include "game/scene/GameScene.h"

#include "engine/scene/World.h"

namespace dj {

void registerGameScenes(World& /*world*/) {}

}  // namespace dj
