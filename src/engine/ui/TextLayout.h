#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace dj::ui {

// Width of a single line of text, in whatever unit maxWidth is given in.
using LineWidth = std::function<float(std::string_view)>;

// Breaks UTF-8 text into lines no wider than maxWidth: at '\n', then between
// words, and inside a word only when the word alone is too wide. maxWidth <= 0
// breaks only at '\n'. Spaces at a break are dropped.
std::vector<std::string> breakLines(std::string_view text, float maxWidth, const LineWidth& width);

// The size of text as the renderer would draw it, or without a renderer a
// deterministic estimate (0.5 em per character, 1.2 em per line: the figures
// of the recording renderer, so layouts agree with what tests record).
Vec2 measureText(RenderBackend* renderer, std::string_view text, const TextStyle& style);

std::string joinLines(const std::vector<std::string>& lines);

}  // namespace dj::ui
