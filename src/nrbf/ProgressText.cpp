/*
 * Turns decoded records into text for reading, building each result in one string and touching no
 * shared state. formatProgress() passes names through escapeName(), directly or by way of joined()
 * for lists, so characters in a name cannot break the line layout.
 */
#include "nrbf/ProgressText.h"

#include "nrbf/Utf8.h"

namespace dj::nrbf {
namespace {

// A null entry shows as an empty name.
std::string joined(const std::vector<NullableString>& items) {
    std::string out;
    // The separator is added outside escapeName(), so a bare comma always divides items; an empty
    // list and a list of one null entry both give empty text.
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + escapeName(items[i].str(), true);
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
    out += "currentCharacter=" + escapeName(p.currentCharacter.str(), false) + "\n";
    out += "unlockedLevels=" + joined(p.unlockedLevels) + "\n";
    out += "currentLevel=" + escapeName(p.currentLevel.str(), false) + "\n";
    out += "isSoundOn=" + flag(p.isSoundOn) + "\n";
    out += "isTutorialTapShown=" + flag(p.isTutorialTapShown) + "\n";
    out += "rateMeCount=" + std::to_string(p.rateMeCount) + "\n";
    return out;
}

std::string escapeName(std::string_view name, bool inList) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(c);
            // C1 controls (U+0080 to U+009F) are escaped like C0 ones.
            const bool control =
                c == 0xc2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) < 0xa0;
            // The bounds test rejects a sequence cut off by the end of the name, which substr()
            // would silently shorten. Whatever fails here falls through to be escaped.
            if (length > 1 && !control && i + length <= name.size() && isValidUtf8(name.substr(i, length))) {
                out.append(name.substr(i, length));
                i += length;
                continue;
            }
        }
        // A newline becomes \x0A, while a name that literally spells \x0A comes out as \\x0A, so
        // the two stay distinct.
        if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else if (c == '\\' || (inList && c == ',')) {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(c);
        }
        // Only one byte is consumed, so after a bad lead byte the next byte is judged afresh: C2
        // 41 gives \xC2A.
        ++i;
    }
    return out;
}

std::string formatDataVersion(const DataVersion& v) {
    return "major=" + std::to_string(v.major) + "\nminor=" + std::to_string(v.minor) + "\n";
}

}  // namespace dj::nrbf
