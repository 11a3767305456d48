#pragma once

#include "engine/render/FontCatalog.h"

namespace dj {

// The game's fonts by role: rounded Comfortaa for titles, Noto for body text,
// DejaVu behind both. The same table as assets/fonts/fonts.conf, for when that
// file is missing.
FontCatalog gameFonts();

}  // namespace dj
