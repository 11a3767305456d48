#pragma once

namespace dj {

class World;

// A scene that shows what the presentation layer can draw: sprites in several
// sorting orders (and flipped, rotated, animated), world text, a label in every
// font, a button in its normal and pressed looks, a grayscale (locked) image and
// a scroll view in the middle of a drag. The runner plays it until the game's
// scene exists; its screenshot is the visual check of the renderers.
void registerGalleryScene(World& world);

}  // namespace dj
