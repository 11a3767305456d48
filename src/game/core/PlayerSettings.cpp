#include "game/core/PlayerSettings.h"

#include <array>
#include <cerrno>
#include <utility>
#include <vector>

#include "nrbf/SaveFile.h"

namespace dj {

namespace {

// Settings files are a few dozen bytes.
constexpr std::size_t kMaxSettingsFile = 4096;

using Field = bool PlayerSettings::*;
constexpr std::array<std::pair<std::string_view, Field>, 6> kFields{{
    {"reduced_motion", &PlayerSettings::reducedMotion},
    {"larger_text", &PlayerSettings::largerText},
    {"left_handed", &PlayerSettings::leftHanded},
    {"ghost", &PlayerSettings::ghost},
    {"timing_label", &PlayerSettings::timingLabel},
    {"vibration", &PlayerSettings::vibration},
}};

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
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) return notSettings;
        const std::string_view name = trimmed(line.substr(0, eq));
        const std::string_view value = trimmed(line.substr(eq + 1));
        if (value != "0" && value != "1") return notSettings;
        std::size_t i = 0;
        while (i < kFields.size() && kFields[i].first != name) ++i;
        if (i == kFields.size() || seen[i]) return notSettings;
        seen[i] = true;
        settings.*kFields[i].second = value == "1";
    }
    return settings;
}

std::string loadPlayerSettings(const std::string& path, PlayerSettings& into) {
    into = PlayerSettings{};
    nrbf::FileKind kind = nrbf::FileKind::Missing;
    const int probe = nrbf::systemFileSystem().kindOf(path, kind);
    if (probe == ENOENT || probe == ENOTDIR) return {};
    std::string problem;
    if (auto bytes = nrbf::readFile(path, kMaxSettingsFile); !bytes) {
        problem = bytes.error();
    } else if (auto settings = decodeSettings(
                   {reinterpret_cast<const char*>(bytes.value().data()), bytes.value().size()})) {
        into = settings.value();
        return {};
    } else {
        problem = settings.error();
    }
    const auto aside = nrbf::setAsideUnreadable(path);
    return "settings file unreadable (" + problem + "), the defaults stand; " +
           (aside ? "set aside as " + aside.value() : "cannot set it aside: " + aside.error());
}

std::string savePlayerSettings(const std::string& path, const PlayerSettings& settings) {
    const std::string text = encodeSettings(settings);
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const auto saved = nrbf::saveAtomically(path, bytes);
    return saved ? std::string{} : "cannot write the settings file: " + saved.error();
}

}  // namespace dj
