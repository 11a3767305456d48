// Feeds arbitrary bytes to the translation-file parser. Besides "no crash, no
// sanitizer report": no key can hold a line break or '=', or start a comment;
// no text keeps a backslash-n; and the entries written back as a file (with
// CRLF line ends, "\n" for line breaks) parse to the same entries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/TranslationFile.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::string writeBack(const std::vector<dj::TranslationEntry>& entries) {
    std::string file;
    for (const auto& entry : entries) {
        file += entry.key + "=";
        for (const char c : entry.text) file += c == '\n' ? std::string("\\n") : std::string(1, c);
        file += "\r\n";
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = dj::parseTranslations(text);
    for (const auto& entry : entries) {
        require(entry.key.find_first_of("\n=") == std::string::npos);
        require(!entry.key.starts_with('#'));
        require(entry.text.find("\\n") == std::string::npos);
    }
    require(dj::parseTranslations(writeBack(entries)) == entries);
    return 0;
}
