/*
 * Turns the settings into text and back, and keeps that text in the data folder. Both directions
 * walk the table kFields, so what is written under a name is read back into the same member.
 * Decoding is all or nothing: loading takes over a whole decoded file, or has the file set aside
 * and leaves the defaults. Problems come back as text for the caller to log, and an empty string
 * means there is nothing to tell.
 */
#include "game/core/PlayerSettings.h"

#include <array>
#include <utility>
#include <vector>

#include "nrbf/DataFolder.h"

namespace dj {

namespace {

// Settings files are a few dozen bytes.
constexpr std::size_t kMaxSettingsFile = 4096;

using Field = bool PlayerSettings::*;
// A setting without an entry here is neither saved nor read. The order is that of the lines
// written.
constexpr std::array<std::pair<std::string_view, Field>, 7> kFields{{
    {"reduced_motion", &PlayerSettings::reducedMotion},
    {"larger_text", &PlayerSettings::largerText},
    {"left_handed", &PlayerSettings::leftHanded},
    {"ghost", &PlayerSettings::ghost},
    {"timing_label", &PlayerSettings::timingLabel},
    {"slower_platforms", &PlayerSettings::slowerPlatforms},
    {"vibration", &PlayerSettings::vibration},
}};

// A '\r' is cut only at the end, so lines that end in "\r\n" read like those that end in '\n'.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string encodeSettings(const PlayerSettings& settings) {
    std::string text = "# Driftjump settings\n";
    for (const auto& [name, field] : kFields)
        text += std::string(name) + "=" + (settings.*field ? "1" : "0") + "\n";
    return text;
}

Result<PlayerSettings> decodeSettings(std::string_view text) {
    const Failure notSettings{"not a settings file"};
    PlayerSettings settings;
    std::array<bool, kFields.size()> seen{};
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without '\n' has already been taken whole by substr, and the empty view ends
        // the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) return notSettings;
        const std::string_view name = trimmed(line.substr(0, eq));
        // With both sides trimmed, "ghost = 0\r" gives "ghost" and "0".
        const std::string_view value = trimmed(line.substr(eq + 1));
        if (value != "0" && value != "1") return notSettings;
        std::size_t i = 0;
        while (i < kFields.size() && kFields[i].first != name) ++i;
        // "ghost=1" followed by "ghost=0" fails here at the second line, as seen[3] is already
        // set.
        if (i == kFields.size() || seen[i]) return notSettings;
        seen[i] = true;
        settings.*kFields[i].second = value == "1";
    }
    return settings;
}

std::string loadPlayerSettings(nrbf::DataFolder& folder, PlayerSettings& into) {
    // Reset first, so that a reload without a file gives the defaults and not the values from
    // before.
    into = PlayerSettings{};
    const nrbf::FileRead read = folder.read(kSettingsFileName, kMaxSettingsFile);
    if (read.state == nrbf::FileRead::State::Missing) return {};
    std::string problem = read.why;
    if (read.state == nrbf::FileRead::State::Read) {
        auto settings = decodeSettings({reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()});
        if (settings) {
            into = settings.value();
            return {};
        }
        problem = settings.error();
    }
    return folder.setAside(kSettingsFileName, "the settings file", problem) + "; the defaults stand";
}

std::string savePlayerSettings(nrbf::DataFolder& folder, const PlayerSettings& settings) {
    const std::string text = encodeSettings(settings);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const auto saved = folder.write(kSettingsFileName, bytes);
    return saved ? std::string{} : "cannot write the settings file: " + saved.error();
}

}  // namespace dj
