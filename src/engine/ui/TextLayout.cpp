/*
 * Breaks UTF-8 text into lines and measures it. breakLines() splits at '\n' and breakParagraph()
 * fills lines word by word, with fittingPrefix() cutting words too wide for a line. Widths come
 * from the caller's function, so breaking needs no knowledge of fonts.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace dj::ui {

namespace {

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// Counts the bytes that start a character, so a two-byte "é" counts once.
std::size_t codePoints(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return !continuation(c); }));
}

// Byte length of the longest prefix of `word` (at least one character) that fits.
std::size_t fittingPrefix(std::string_view word, float maxWidth, const LineWidth& width) {
    std::size_t best = 0;
    for (std::size_t end = 1; end <= word.size(); ++end) {
        // Stopping before a continuation byte would split a character.
        if (end < word.size() && continuation(word[end])) continue;
        // The first character is taken unmeasured, so the caller's loop always advances.
        if (best > 0 && width(word.substr(0, end)) > maxWidth) break;
        best = end;
    }
    return best;
}

void breakParagraph(std::string_view paragraph, float maxWidth, const LineWidth& width,
                    std::vector<std::string>& lines) {
    std::string line;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
        const std::size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
        std::string_view word = paragraph.substr(pos, space - pos);
        pos = space + 1;
        // Runs of spaces give empty words, so they collapse into one space.
        if (word.empty()) continue;
        if (!line.empty()) {
            const std::string candidate = line + ' ' + std::string(word);
            if (width(candidate) <= maxWidth) {
                line = candidate;
                continue;
            }
            lines.push_back(line);
            line.clear();
        }
        // With characters 1 wide and maxWidth 3, "abcdefgh" emits "abc" and "def" and leaves "gh"
        // for the next word to join. A single character that is too wide stays whole.
        while (width(word) > maxWidth && codePoints(word) > 1) {
            const std::size_t cut = fittingPrefix(word, maxWidth, width);
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        line = std::string(word);
    }
    // Pushed even when empty, which keeps blank lines.
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, float maxWidth, const LineWidth& width) {
    std::vector<std::string> lines;
    // The <= gives text ending in '\n' a last empty line, and empty text one line.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        if (maxWidth <= 0.0f)
            lines.emplace_back(paragraph);
        else
            breakParagraph(paragraph, maxWidth, width, lines);
        start = end + 1;
    }
    return lines;
}

// Without a renderer, "ab\nabcd" at pixelSize 10 measures 4 * 0.5 * 10 = 20 by 2 * 1.2 * 10 = 24.
Vec2 measureText(RenderBackend* renderer, std::string_view text, const TextStyle& style) {
    if (renderer) return renderer->measureText(text, style);
    float widest = 0.0f;
    float lines = 0.0f;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, static_cast<float>(codePoints(text.substr(start, end - start))));
        start = end + 1;
    }
    return {widest * 0.5f * style.pixelSize, lines * 1.2f * style.pixelSize};
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += lines[i];
    }
    return joined;
}

}  // namespace dj::ui
