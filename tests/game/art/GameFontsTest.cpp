/*
 * Compares the catalog that gameFonts() returns with the one loaded from fonts.conf, face by face
 * and in order.
 */
#include <gtest/gtest.h>

#include "game/art/GameFonts.h"

namespace dj {
namespace {

TEST(GameFonts, TheBuiltInTableIsTheShippedConfig) {
    const FontCatalog shipped = FontCatalog::load(DRIFTJUMP_TEST_ASSETS_DIR "/fonts/fonts.conf", {});
    const FontCatalog builtIn = gameFonts();
    // Fatal, since the loop indexes both lists by the shipped count.
    ASSERT_EQ(shipped.faces().size(), builtIn.faces().size());
    for (std::size_t i = 0; i < shipped.faces().size(); ++i) {
        EXPECT_EQ(shipped.faces()[i].role, builtIn.faces()[i].role);
        EXPECT_EQ(shipped.faces()[i].file, builtIn.faces()[i].file);
        EXPECT_EQ(shipped.faces()[i].package, builtIn.faces()[i].package);
    }
}

}  // namespace
}  // namespace dj
