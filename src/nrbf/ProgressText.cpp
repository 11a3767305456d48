#include "nrbf/ProgressText.h"

namespace dj::nrbf {
namespace {

// A null entry shows as an empty name.
std::string joined(const std::vector<NullableString>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i].str();
    return out;
}

std::string flag(bool value) {
    return value ? "true" : "false";
}

}  // namespace

std::string formatProgress(const GameProgressData& p) {
    std::string out;
    out += "saveTime=" + std::to_string(p.saveTime.ticks) +
           " kind=" + std::to_string(static_cast<int>(p.saveTime.kind)) + " (" +
           formatTicks(p.saveTime.ticks) + ")\n";
    out += "currentStars=" + std::to_string(p.currentStars) + "\n";
    out += "topScore=" + std::to_string(p.topScore) + "\n";
    out += "lastScore=" + std::to_string(p.lastScore) + "\n";
    out += "unlockedCharacters=" + joined(p.unlockedCharacters) + "\n";
    out += "currentCharacter=" + p.currentCharacter.str() + "\n";
    out += "unlockedLevels=" + joined(p.unlockedLevels) + "\n";
    out += "currentLevel=" + p.currentLevel.str() + "\n";
    out += "isSoundOn=" + flag(p.isSoundOn) + "\n";
    out += "isTutorialTapShown=" + flag(p.isTutorialTapShown) + "\n";
    out += "rateMeCount=" + std::to_string(p.rateMeCount) + "\n";
    return out;
}

std::string formatDataVersion(const DataVersion& v) {
    return "major=" + std::to_string(v.major) + "\nminor=" + std::to_string(v.minor) + "\n";
}

}  // namespace dj::nrbf
