#pragma once

namespace dj {

class World;
class Camera;
class SceneObject;
class Controller;
class LevelSelector;
class PlatformSpawner;
struct GameSounds;
class GameSession;

// The player tagged "Player", standing on the start platform: its body, side
// areas and own drawing (a glow), its Controller, and LevelSelector with a
// visual for each character, which dresses it as the chosen one at the start
// step: a child "character" whose drawing "Body" the Animator shows (its
// "jump" trigger makes the jump look and sound). The main camera rides on it
// and carries the platform spawner's area below the view and the fall
// detector's area, which is the view.
struct PlayerRig {
    SceneObject& player;
    Controller& controller;  // on the player
    LevelSelector& selector;
    Camera& camera;
    PlatformSpawner& spawner;
};
PlayerRig buildPlayerRig(World& world, const GameSession& session, const GameSounds& sounds);

}  // namespace dj
