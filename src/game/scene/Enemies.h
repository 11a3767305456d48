#pragma once

#include <vector>

#include "engine/scene/Template.h"

namespace dj {

// The enemy templates, tagged "Enemy", each a trigger area with an
// EnemyManager and a two-frame look of its own: "Enemy_Spiky" (an urchin
// that rolls), "Enemy_Bat" (a bat that flaps) and "Enemy_Saucer" (a saucer
// whose lights chase).
std::vector<Template> buildEnemies();

}  // namespace dj
