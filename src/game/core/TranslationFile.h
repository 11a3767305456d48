#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dj {

struct TranslationEntry {
    std::string key;
    std::string text;
    bool operator==(const TranslationEntry&) const = default;
};

// Reads the entries of a translation file, in file order.
//
// Lines end at "\r\n" or at a lone "\n"; a lone "\r" is part of its line. A
// line starting with '#' is a comment; a line without '=' is skipped. Every
// other line is `key=text`, split at the first '='; nothing is trimmed. The two
// characters '\' 'n' in a text become `lineBreak`. Keys given twice come back
// twice: what that means is the caller's choice.
//
// Works on any bytes: the file comes from outside the code and is fuzzed.
std::vector<TranslationEntry> parseTranslations(std::string_view text, std::string_view lineBreak = "\n");

}  // namespace dj
