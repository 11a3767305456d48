#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"

namespace dj {

namespace nrbf {
class DataFolder;
}

// The player's choices on the settings panel. The game reads them where it
// decides what to show; the settings file keeps them between sessions.
struct PlayerSettings {
    bool reducedMotion = false;  // no platform flash, fewer and softer fireworks, no shake
    bool largerText = false;
    bool leftHanded = false;  // the on-screen controls mirrored
    bool ghost = true;        // the best run's ghost climbs beside the player
    bool timingLabel = true;  // how early or late each landing's tap was
    // Drifting and sliding platforms and enemies at kSlowerPace of their
    // speed, outside the daily climb; such runs keep a best of their own.
    bool slowerPlatforms = false;
    bool vibration = true;  // a buzz at a landing, a perfect and a defeat, where the phone has one

    bool operator==(const PlayerSettings&) const = default;
};

// The settings file: one "name=0" or "name=1" line per setting, '#' lines
// are comments. A setting the file leaves out keeps its default; any other
// line (an unknown name, another value, a name twice) makes the file
// unreadable.
std::string encodeSettings(const PlayerSettings& settings);
Result<PlayerSettings> decodeSettings(std::string_view text);

inline constexpr const char* kSettingsFileName = "/Settings.txt";

// Reads the settings file of `folder` into `settings`. Without a file the
// defaults stand; a file that cannot be read is set aside under a new name
// and the defaults stand. Returns what happened for the log, or nothing.
std::string loadPlayerSettings(nrbf::DataFolder& folder, PlayerSettings& settings);
// Replaces the settings file of `folder` with `settings`, atomically.
// Returns the error, or nothing.
std::string savePlayerSettings(nrbf::DataFolder& folder, const PlayerSettings& settings);

}  // namespace dj
