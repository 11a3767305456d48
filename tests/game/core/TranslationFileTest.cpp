/*
 * Pins down the format of translation files by feeding short texts to parseTranslations and
 * comparing the entries. A table of cases covers one rule each; two further tests compare line
 * endings and set the line break that is put into texts. The parser returns entries in file order
 * and keeps repeats, so settling duplicates is left to its callers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/TranslationFile.h"

namespace dj {
namespace {

using Entries = std::vector<TranslationEntry>;

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct ParseCase {
    const char* name;
    std::string text;
    Entries expected;
};

class ParseLines : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseLines, GivesTheEntries) {
    EXPECT_EQ(parseTranslations(GetParam().text), GetParam().expected);
}

// Nothing is trimmed, so a blank before "#" turns a comment into an entry. A carriage return is
// dropped only directly before a line feed: "a=x\r" keeps it, "a=1\r\n" does not. Backslash and n,
// two characters in the file, become a line break.
INSTANTIATE_TEST_SUITE_P(
    Format, ParseLines,
    ::testing::Values(ParseCase{"KeyAndText", "play=Play", {{"play", "Play"}}},
                      ParseCase{"SplitAtTheFirstEquals", "sum=1+1=2", {{"sum", "1+1=2"}}},
                      ParseCase{"BlanksStayInKeyAndText", " key = text ", {{" key ", " text "}}},
                      ParseCase{"CommentWithEquals", "#play=Play", {}},
                      ParseCase{"CommentAfterABlankIsAnEntry", " #a=b", {{" #a", "b"}}},
                      ParseCase{"LineWithoutEquals", "just words", {}},
                      ParseCase{"EmptyLines", "\n\n\r\n", {}},
                      ParseCase{"EmptyKeyAndEmptyText", "=x\ny=", {{"", "x"}, {"y", ""}}},
                      ParseCase{"BackslashNIsALineBreak", "two=one\\ntwo\\n", {{"two", "one\ntwo\n"}}},
                      ParseCase{"OtherBackslashesStay", "path=a\\b\\", {{"path", "a\\b\\"}}},
                      ParseCase{"LoneCarriageReturnStays", "a=x\ry\nb=z", {{"a", "x\ry"}, {"b", "z"}}},
                      ParseCase{"CarriageReturnAtTheVeryEndStays", "a=x\r", {{"a", "x\r"}}},
                      ParseCase{"CrLfIsOneBreak", "a=1\r\n\r\nb=2\r\n", {{"a", "1"}, {"b", "2"}}},
                      ParseCase{
                          "FileOrderAndRepeatsKept", "b=1\na=2\nb=3", {{"b", "1"}, {"a", "2"}, {"b", "3"}}},
                      ParseCase{"Utf8PassesThrough",
                                "go=\xD0\x9F\xD0\xBE\xD0\xB5\xD1\x85\xD0\xB0\xD0\xBB\xD0\xB8!",
                                {{"go", "\xD0\x9F\xD0\xBE\xD0\xB5\xD1\x85\xD0\xB0\xD0\xBB\xD0\xB8!"}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TranslationFile, CrLfAndLfFilesGiveTheSameEntries) {
    const std::string lf =
        "# title\nscore_top=BEST: %s\n\nrate_body=Tap a star.\\nThanks!\nnot an entry\nx= y \n";
    std::string crlf;
    // Puts a carriage return before each real line feed. The escaped \\n inside rate_body is two
    // ordinary characters and stays untouched.
    for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const auto entries = parseTranslations(lf);
    // Of the six lines, the comment, the empty one and "not an entry" give nothing, which leaves
    // score_top, rate_body and x. The count also keeps two empty results from passing as equal.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(parseTranslations(crlf), entries);
}

TEST(TranslationFile, LineBreakIsThePlatformsOwn) {
    // The second argument replaces the escape inside a text; it has no part in splitting the file
    // into lines.
    EXPECT_EQ(parseTranslations("k=a\\nb", "\r\n"), (Entries{{"k", "a\r\nb"}}));
}

}  // namespace
}  // namespace dj
