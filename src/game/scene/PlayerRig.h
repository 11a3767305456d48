#pragma once

namespace dj {

class World;
class Camera;
class Controller;
class PlatformSpawner;
struct CharacterEntry;
struct GameSounds;

// The player tagged "Player", standing on the start platform, dressed as a
// character: its body, side areas and drawing "Body", its Controller, and its
// Animator, whose "jump" trigger makes the jump look and sound. The main
// camera rides on it and carries the platform spawner's area below the view
// and the fall detector's area, which is the view.
struct PlayerRig {
    Controller& controller;  // on the player
    Camera& camera;
    PlatformSpawner& spawner;
};
PlayerRig buildPlayerRig(World& world, const CharacterEntry& character, const GameSounds& sounds);

}  // namespace dj
