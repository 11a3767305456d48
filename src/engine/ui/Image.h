#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace dj::ui {

enum class ImageMaterial { Normal, Grayscale };

// A sprite stretched over the element's rectangle, tinted by colour (alpha
// included). No sprite: a flat rectangle of the colour, with rounded corners
// if cornerRadius is set. Grayscale is the look of a locked item.
class Image : public Graphic {
  public:
    std::string sprite;
    ImageMaterial material = ImageMaterial::Normal;
    float cornerRadius = 0.0f;  // own units; only for flat rectangles

    void draw(RenderBackend& target, const UiDrawState& state) const override;
};

}  // namespace dj::ui
