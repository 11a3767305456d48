#include <gtest/gtest.h>

#include "nrbf/ProgressText.h"

namespace dj::nrbf::test {
namespace {

// Names may hold anything the stream can carry; the text stays one line per
// field and each list item stays one item.
TEST(ProgressText, NamesThatWouldBreakTheLinesAreEscaped) {
    GameProgressData p;
    p.unlockedCharacters = {"a\nrateMeCount=5", "x,y", "back\\slash", "Ünïcødé ✓"};
    p.currentCharacter = std::string("bad\xff\xc3") + "\x1b[2J";
    p.unlockedLevels = {std::string("c1\xc2\x9b") + "end", "del\x7f"};
    p.currentLevel = "tab\there,comma";
    const std::string text = formatProgress(p);
    EXPECT_NE(text.find("\nunlockedCharacters=a\\x0ArateMeCount=5,x\\,y,back\\\\slash,Ünïcødé ✓\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\ncurrentCharacter=bad\\xFF\\xC3\\x1B[2J\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nunlockedLevels=c1\\xC2\\x9Bend,del\\x7F\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\ncurrentLevel=tab\\x09here,comma\n"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11);
}

}  // namespace
}  // namespace dj::nrbf::test
