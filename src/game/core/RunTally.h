#pragma once

#include "engine/scene/Component.h"

namespace dj {

class World;

// Counts of what the world brought a session: pick-ups, flights, pushes,
// breaks, enemies, retired markers, fireworks and decorations. Whoever keeps
// count (the runner's summary) puts one on an object that survives scene
// loads; the game's components add to it as things happen, and skip it when
// the World holds none.
class RunTally : public Component {
  public:
    int starsPicked = 0;
    int jetpackFlights = 0;
    int springPushes = 0;
    int platformsBroken = 0;
    int enemies = 0;
    int markersRetired = 0;
    int fireworks = 0;
    int decorations = 0;

    // One more of `counter` on the World's tally, if it has one.
    static void add(World& world, int RunTally::*counter);
};

}  // namespace dj
