#pragma once

namespace dj {

// The player's choices on the settings panel. The game reads them where it
// decides what to show; the settings file keeps them between sessions.
struct PlayerSettings {
    bool reducedMotion = false;  // no platform flash, fewer and softer fireworks, no shake
    bool largerText = false;
    bool leftHanded = false;  // the on-screen controls mirrored
    bool ghost = true;        // the best run's ghost climbs beside the player
    bool timingLabel = true;  // how early or late each landing's tap was
};

// The settings in force: the defaults until a settings file is read.
PlayerSettings& playerSettings();

}  // namespace dj
