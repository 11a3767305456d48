#pragma once

#include "engine/audio/AudioClip.h"

namespace dj {

class World;
class GameSession;

// The scene's managers: the way into the session's progress record and the
// ads manager, which live as long as the app
// (the copies that later loads bring remove themselves), the event bus, and
// the music holder tagged "Music", which loops `theme`, with the effects'
// audio source on its child 0.
void buildManagers(World& world, GameSession& session, ClipPtr theme);

}  // namespace dj
