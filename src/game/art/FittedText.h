#pragma once

#include <string>

#include "engine/render/RenderBackend.h"

namespace dj {

// Text on one line, made smaller if it would be wider than `maxWidth`: the
// service overlays are drawn in every language, and some words run long.
inline void fittedText(RenderBackend& target, const std::string& text, Vec2 anchor, TextStyle style,
                       float maxWidth) {
    const float width = target.measureText(text, style).x;
    if (width > maxWidth && width > 0.0f) style.pixelSize *= maxWidth / width;
    target.drawText(text, anchor, style);
}

}  // namespace dj
