#pragma once

#include "engine/scene/Template.h"

namespace dj {

struct GameSounds;

// The recycler's pick-ups, each a trigger area with a PickUp and an audio
// source:
// - "Star": child 0 its bobbing picture, child 1 (hidden) the collection, a
//   pop and a ring of sparkles whose one state's length is its life;
// - "JetPack": child 0 the jetpack lying on its platform, child 1 (hidden) the
//   jetpack as carried, whose children 0 and 1 (hidden) are its flames.
struct PickUpTemplates {
    Template star;
    Template jetPack;
};
PickUpTemplates buildPickUps(const GameSounds& sounds);

}  // namespace dj
