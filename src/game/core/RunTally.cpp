/*
 * Bumps the counter the caller names by member pointer, such as &RunTally::enemies.
 */
#include "game/core/RunTally.h"

#include "engine/scene/World.h"

namespace dj {

void RunTally::add(World& world, int RunTally::*counter) {
    if (auto* tally = world.findComponent<RunTally>()) ++(tally->*counter);
}

}  // namespace dj
