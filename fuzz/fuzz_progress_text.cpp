// The save tool's text of a record: a progress stream that decodes, or else
// a record whose names are cut from the input at its zero bytes. Besides "no
// crash, no sanitizer report": the text is valid UTF-8 without control
// characters, eleven lines in field order, and unescaping a name line or a
// list line gives back exactly the names.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nrbf/ProgressCodec.h"
#include "nrbf/ProgressText.h"
#include "nrbf/Utf8.h"

namespace {

using namespace dj::nrbf;

void require(bool condition) {
    if (!condition) std::abort();
}

// The names of a list line: split at commas that no backslash escapes.
std::optional<std::vector<std::string>> unescapeList(std::string_view text, bool inList) {
    std::vector<std::string> items(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' && inList) {
            items.emplace_back();
        } else if (c != '\\') {
            items.back() += c;
        } else if (i + 1 < text.size() && (text[i + 1] == '\\' || (inList && text[i + 1] == ','))) {
            items.back() += text[++i];
        } else if (i + 3 < text.size() && text[i + 1] == 'x') {
            items.back() += static_cast<char>(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return items;
}

GameProgressData fromPieces(std::span<const std::uint8_t> bytes) {
    std::vector<std::string> pieces(1);
    for (const std::uint8_t b : bytes) {
        if (b == 0)
            pieces.emplace_back();
        else
            pieces.back() += static_cast<char>(b);
    }
    GameProgressData p;
    p.currentCharacter = pieces[0];
    p.currentLevel = pieces.size() > 1 ? pieces[1] : std::string();
    p.unlockedCharacters.assign(pieces.begin(),
                                pieces.begin() + static_cast<std::ptrdiff_t>(pieces.size() / 2));
    p.unlockedLevels.assign(pieces.begin() + static_cast<std::ptrdiff_t>(pieces.size() / 2), pieces.end());
    if (bytes.size() >= 4) std::memcpy(&p.currentStars, bytes.data(), 4);
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto decoded = decodeProgress(bytes);
    const GameProgressData p = decoded ? decoded.value() : fromPieces(bytes);
    const std::string text = formatProgress(p);
    require(isValidUtf8(text));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        require(c == '\n' || (c >= 0x20 && c != 0x7f));
        require(!(c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0));
    }
    static const char* const kNames[] = {"saveTime",           "currentStars",       "topScore",
                                         "lastScore",          "unlockedCharacters", "currentCharacter",
                                         "unlockedLevels",     "currentLevel",       "isSoundOn",
                                         "isTutorialTapShown", "rateMeCount"};
    std::vector<std::string_view> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        require(end != std::string_view::npos);
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    require(lines.size() == 11);
    for (std::size_t i = 0; i < 11; ++i) require(lines[i].starts_with(std::string(kNames[i]) + "="));
    auto value = [&](std::size_t line) { return lines[line].substr(std::strlen(kNames[line]) + 1); };

    for (const auto& [line, names] :
         {std::pair{std::size_t{4}, &p.unlockedCharacters}, std::pair{std::size_t{6}, &p.unlockedLevels}}) {
        const auto items = unescapeList(value(line), true);
        require(items.has_value());
        // An empty list and a list of one empty name read alike.
        // A null name shows as an empty one.
        std::vector<std::string> shown;
        for (const auto& name : *names) shown.push_back(name.str());
        if (shown.empty())
            require(*items == std::vector<std::string>{""});
        else
            require(*items == shown);
    }
    for (const auto& [line, name] :
         {std::pair{std::size_t{5}, &p.currentCharacter}, std::pair{std::size_t{7}, &p.currentLevel}}) {
        const auto items = unescapeList(value(line), false);
        require(items && items->size() == 1 && items->front() == name->str());
    }
    return 0;
}
