/*
 * Draws the element as a flat fill, or as a sprite if it names one, in its own colour multiplied
 * by the state's tint.
 */
#include "engine/ui/Image.h"

namespace dj::ui {

void Image::draw(RenderBackend& target, const UiDrawState& state) const {
    Color tint = multiply(color, state.tint);
    if (tint.a <= 0.0f || state.rect.w <= 0.0f || state.rect.h <= 0.0f) return;
    if (sprite.empty()) {
        // Fills take no DrawStyle, so the grey is worked out here: pure red becomes 0.299 in each
        // channel.
        if (material == ImageMaterial::Grayscale) {
            const float y = 0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b;
            tint = {y, y, y, tint.a};
        }
        if (cornerRadius > 0.0f)
            target.fillRoundedRect(state.rect, cornerRadius * state.pixelsPerUnit, tint);
        else
            target.fillRect(state.rect, tint);
        return;
    }
    DrawStyle style;
    style.tint = tint;
    style.grayscale = material == ImageMaterial::Grayscale;
    target.drawSprite(sprite, state.rect, style);
}

}  // namespace dj::ui
