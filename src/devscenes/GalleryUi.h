#pragma once

namespace dj {

class World;

// The UI half of the gallery: a canvas with the title, a label in every font,
// a button normal and pressed, a locked (grayscale) image and a scroll view
// held in the middle of a drag.
void buildGalleryUi(World& world);

}  // namespace dj
