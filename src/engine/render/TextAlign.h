#pragma once

namespace dj {

// Horizontal alignment of text to its anchor point.
enum class TextAlign { Left, Center, Right };

}  // namespace dj
