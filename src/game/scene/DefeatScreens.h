#pragma once

#include "game/scene/ResultScreen.h"

namespace dj {

class World;
class SceneObject;
class UiManager;
class AdDefeatManager;
class Notice;
class GameSession;
struct GameSounds;

// The screens at the end of a run, on the display's canvas, all hidden:
// - the revival's countdown (the display's `continueCountdown`): a large
//   number in the middle of the screen on a disc, child 0, that pops in with
//   each second;
// - the result screen (ResultScreen.h);
// - the continue offer, which carries AdDefeatManager: a dimmed game and a
//   card asking whether to go on with a video, with the round video button
//   inside a ring of dots that go out one by one in real time over the
//   offer's four seconds, and the close button `adClose`;
// - over them all, the notice that no video is ready, on a pill low on the
//   screen.
struct DefeatScreens {
    SceneObject& countdown;
    ResultScreen result;
    SceneObject& offerScreen;
    AdDefeatManager& offer;
    Notice& noVideo;
};
DefeatScreens buildDefeatScreens(World& world, SceneObject& canvas, UiManager& hud, const GameSounds& sounds,
                                 const GameSession& session);

}  // namespace dj
