#pragma once

namespace dj {

class World;
class SceneObject;
class UiManager;
class AdDefeatManager;
struct GameSounds;

// The screens at the end of a run, on the display's canvas, all hidden:
// - the revival's countdown (the display's `continueCountdown`): a large
//   number in the middle of the screen on a disc, child 0, that pops in with
//   each second;
// - the defeat screen: "Game over" on a card with a play-again button that
//   starts the game afresh;
// - the continue offer, which carries AdDefeatManager: a dimmed game and a
//   card asking whether to go on with a video, with the round video button
//   inside a ring of dots that go out one by one in real time over the
//   offer's four seconds, and the close button `adClose`.
struct DefeatScreens {
    SceneObject& countdown;
    SceneObject& defeatScreen;
    SceneObject& offerScreen;
    AdDefeatManager& offer;
};
DefeatScreens buildDefeatScreens(World& world, SceneObject& canvas, UiManager& hud, const GameSounds& sounds);

}  // namespace dj
