/*
 * Checks how the device's language becomes a file code, which translation file is loaded for it,
 * and what a text lookup returns when a file or key is absent. Tests write their own files, call
 * useLanguage to set the language and drop the loaded table, and then read through Fields or Text.
 * The table is static and loaded on first access, so files must be written before that access, and
 * later changes need a reset to be seen. Problems are judged by the number of error lines in the
 * world's log.
 */
#include <gtest/gtest.h>

#include <string>

#include "TranslationFixture.h"
#include "game/core/TranslatorManager.h"

namespace dj::testing {
namespace {

struct LanguageCase {
    const char* reported;  // what the device says
    const char* code;      // Get2LetterISOCodeFromSystemLanguage
};

class SystemLanguageCode : public TranslationFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SystemLanguageCode, FollowsThePlatformsTable) {
    useLanguage(GetParam().reported);
    EXPECT_EQ(TranslatorManager::Get2LetterISOCodeFromSystemLanguage(), GetParam().code);
    // GetLanguage gives the same code in lower case, the form used in the file names.
    std::string lower = GetParam().code;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(TranslatorManager::GetLanguage(), lower);
}

// Reported values may be ISO codes, tags with a region or encoding, or English names in any case.
// Several share one code, as "nb" and "nn" both give "NO", and whatever the table does not know
// becomes "EN".
INSTANTIATE_TEST_SUITE_P(
    Devices, SystemLanguageCode,
    ::testing::Values(LanguageCase{"sv", "SW"}, LanguageCase{"Swedish", "SW"}, LanguageCase{"cs", "CZ"},
                      LanguageCase{"Czech", "CZ"}, LanguageCase{"he", "IW"}, LanguageCase{"iw", "IW"},
                      LanguageCase{"id", "IN"}, LanguageCase{"be", "BY"}, LanguageCase{"nb", "NO"},
                      LanguageCase{"nn", "NO"}, LanguageCase{"sr", "SH"}, LanguageCase{"hr", "SH"},
                      LanguageCase{"Serbo-Croatian", "SH"}, LanguageCase{"zh", "ZH"},
                      LanguageCase{"ChineseTraditional", "ZH"}, LanguageCase{"Chinese, simplified", "ZH"},
                      LanguageCase{"de", "DE"}, LanguageCase{"GERMAN", "DE"}, LanguageCase{"pt-BR", "PT"},
                      LanguageCase{"de_AT.UTF-8", "DE"}, LanguageCase{"el", "EL"}, LanguageCase{"uk", "UK"},
                      LanguageCase{"sw", "EN"},  // Swahili: not a language of the table
                      LanguageCase{"xx", "EN"}, LanguageCase{"Klingon", "EN"}, LanguageCase{"", "EN"}),
    [](const auto& p) {
        // Test names may hold no punctuation, so "de_AT.UTF-8" shrinks to "deATUTF8". The index
        // keeps shortened names unique and the empty string becomes "empty", giving "deATUTF8_19"
        // and "empty_25".
        std::string name;
        for (const char c : std::string(p.param.reported))
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return (name.empty() ? std::string("empty") : name) + "_" + std::to_string(p.index);
    });

struct FileCase {
    const char* reported;
    const char* loaded;  // the file whose table comes out
};

class LanguageFile : public TranslationFixture, public ::testing::WithParamInterface<FileCase> {};

// The content of each file names the file, so the value of "which" tells which one was loaded.
// Japanese has no file here and gets English.
TEST_P(LanguageFile, IsTheDevicesOrEnglish) {
    writeFile("en.txt", "which=en\n");
    writeFile("sw.txt", "which=sw\n");
    writeFile("cz.txt", "which=cz\n");
    writeFile("sv.txt", "which=sv: the ISO name is never asked for\n");
    useLanguage(GetParam().reported);
    EXPECT_EQ(TranslatorManager::Fields().at("which"), GetParam().loaded);
    EXPECT_EQ(errorLines(), 0) << "falling back to English is silent";
}

INSTANTIATE_TEST_SUITE_P(Devices, LanguageFile,
                         ::testing::Values(FileCase{"Swedish", "sw"}, FileCase{"sv", "sw"},
                                           FileCase{"Czech", "cz"}, FileCase{"cs", "cz"},
                                           FileCase{"Japanese", "en"}, FileCase{"xx", "en"}));

TEST_F(TranslationFixture, AnExtensionlessResourceIsFoundToo) {
    writeFile("de", "which=de\n");
    writeFile("en.txt", "which=en\n");
    // Both files exist, so getting "de" shows that the name without extension is tried before
    // falling back to English.
    useLanguage("de");
    EXPECT_EQ(TranslatorManager::Fields().at("which"), "de");
}

TEST_F(TranslationFixture, NoEnglishEitherLogsTheDevicesCodeAndLeavesTheTableEmpty) {
    writeFile("fr.txt", "which=fr\n");
    // There is neither a ja.txt nor an en.txt, and the French file must not be taken as a
    // substitute. The single error names the code of the device, "ja", although English was
    // missing too.
    useLanguage("ja");
    EXPECT_TRUE(TranslatorManager::Fields().empty());
    ASSERT_EQ(errorLines(), 1);
    EXPECT_EQ(world.log().lines().back().text,
              "File not found for Translations: Assets/Resources/Translations/ja.txt");
}

TEST_F(TranslationFixture, TheTableIsLoadedOnceAndKept) {
    writeFile("en.txt", "which=first\n");
    useLanguage("en");
    EXPECT_EQ(TranslatorManager::Fields().at("which"), "first");
    writeFile("en.txt", "which=second\n");
    // Sets the language on the device directly, because useLanguage would also reset the table.
    // Neither the new language nor the rewritten file may show without that reset.
    device.setLanguage("Czech");
    EXPECT_EQ(TranslatorManager::Fields().at("which"), "first");
    EXPECT_EQ(TranslatorManager::Text(world, "which"), "first");
}

TEST_F(TranslationFixture, KeysAreExactAndAByteOrderMarkIsNoPartOfThem) {
    // Four lines give three fields: "play" and "Play" are separate keys, and the two "twice" lines
    // share one. The bytes in front must not stick to the first key, or "play" would not be found.
    writeFile("en.txt", "\xEF\xBB\xBFplay=Play\nPlay=PLAY\ntwice=old\ntwice=new\n");
    useLanguage("en");
    const auto& fields = TranslatorManager::Fields();
    EXPECT_EQ(fields.at("play"), "Play");
    EXPECT_EQ(fields.at("Play"), "PLAY");
    EXPECT_EQ(fields.at("twice"), "new") << "a repeated key keeps its later text";
    EXPECT_EQ(fields.size(), 3u);
}

TEST_F(TranslationFixture, AMissingKeyFallsBackToEnglishThenToTheKeyWithOneErrorEach) {
    writeFile("en.txt", "play=Play\nstars=Stars\n");
    writeFile("de.txt", "play=Spielen\n");
    useLanguage("de");

    EXPECT_EQ(TranslatorManager::Text(world, "play"), "Spielen");
    EXPECT_EQ(errorLines(), 0);
    // Asked twice on purpose: the text comes from the English file both times, but the missing key
    // is reported once. Labels that look up the same key again do not fill the log.
    EXPECT_EQ(TranslatorManager::Text(world, "stars"), "Stars");
    EXPECT_EQ(TranslatorManager::Text(world, "stars"), "Stars");
    EXPECT_EQ(errorLines(), 1);
    EXPECT_TRUE(world.log().contains("\"stars\"", LogLevel::Error));
    EXPECT_EQ(TranslatorManager::Text(world, "nowhere"), "nowhere");
    EXPECT_EQ(TranslatorManager::Text(world, "nowhere"), "nowhere");
    // One error for "stars" and one for "nowhere", although each was asked for twice.
    EXPECT_EQ(errorLines(), 2);
    EXPECT_FALSE(TranslatorManager::Fields().contains("stars")) << "the fallback does not change the table";
}

// A label's lookup goes through its own World, also when another one was
// made later and is the current one.
TEST_F(TranslationFixture, TextLoadsAndReportsThroughTheWorldItIsGiven) {
    writeFile("en.txt", "play=Play\n");
    writeFile("de.txt", "play=Spielen\n");
    useLanguage("de");
    // Constructing a second World makes it the current one. An implementation that used
    // World::current() in place of its argument would report to the wrong log.
    World other;
    other.log().quiet = true;
    ASSERT_EQ(World::current(), &other);

    EXPECT_EQ(TranslatorManager::Text(world, "play"), "Spielen");
    // The English file lacks this key as well, so the key itself comes back, and the error must
    // land in the log of the world passed in.
    EXPECT_EQ(TranslatorManager::Text(world, "stars"), "stars");
    EXPECT_EQ(errorLines(), 1);
    EXPECT_EQ(other.log().count(LogLevel::Error), 0);
}

TEST_F(TranslationFixture, WithoutAnyFileEveryKeyShowsItself) {
    useLanguage("en");
    // Even with no table at all the caller gets something to show, the key itself, and not an
    // empty text.
    EXPECT_EQ(TranslatorManager::Text(world, "play"), "play");
    EXPECT_EQ(errorLines(), 2) << "the missing file, then the missing key";
}

}  // namespace
}  // namespace dj::testing
