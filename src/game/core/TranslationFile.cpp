/*
 * Cuts the text into line views, then copies each key and its expanded text into an entry, so the
 * entries do not depend on the input staying alive.
 */
#include "game/core/TranslationFile.h"

namespace dj {
namespace {

std::string expandLineBreaks(std::string_view text, std::string_view lineBreak) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash before any other character, or at the very end, is kept. Two backslashes and
        // an 'n' give one backslash and a break.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += lineBreak;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::vector<TranslationEntry> parseTranslations(std::string_view text, std::string_view lineBreak) {
    std::vector<TranslationEntry> entries;
    std::size_t start = 0;
    // After a final line feed, start equals the size: one empty line is read, skipped for want of
    // '=', and the loop ends.
    while (start <= text.size()) {
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
        std::string_view line = text.substr(start, end - start);
        // Only a carriage return right before the line feed belongs to the break.
        if (feed != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);

        const std::size_t equals = line.find('=');
        if (!line.starts_with('#') && equals != std::string_view::npos)
            entries.push_back(
                {std::string(line.substr(0, equals)), expandLineBreaks(line.substr(equals + 1), lineBreak)});

        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    return entries;
}

}  // namespace dj
