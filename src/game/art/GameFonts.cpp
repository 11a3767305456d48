/*
 * Parses a font table held in the code, each line giving a role, file name, package and directory,
 * with DejaVu last in each role as the fallback.
 */
#include "game/art/GameFonts.h"

namespace dj {

FontCatalog gameFonts() {
    return FontCatalog::parse(
        "title Comfortaa-Bold.ttf fonts-comfortaa /usr/share/fonts/truetype/comfortaa\n"
        "title NotoSans-Bold.ttf fonts-noto-core /usr/share/fonts/truetype/noto\n"
        "title DejaVuSans-Bold.ttf fonts-dejavu-core /usr/share/fonts/truetype/dejavu\n"
        "body NotoSans-Regular.ttf fonts-noto-core /usr/share/fonts/truetype/noto\n"
        "body DejaVuSans.ttf fonts-dejavu-core /usr/share/fonts/truetype/dejavu\n");
}

}  // namespace dj
