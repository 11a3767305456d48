#pragma once

namespace dj {

class World;
class UiManager;
struct GameSounds;

// The heads-up display of "GameScene" on a 1080 x 1920 reference canvas: the
// star counter, the score panel and the sound and pause buttons along the top,
// the best score under the score, the hints low on the screen but clear of the
// ad banner. Builds the UI event system too. Returns the display's UiManager.
UiManager& buildHud(World& world, const GameSounds& sounds);

}  // namespace dj
