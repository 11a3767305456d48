// The runner's --lang: a translation file's own code, a locale or a language's
// name selects that language's file; anything else says so and shows English.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "game/core/SystemLanguage.h"
#include "game/core/TranslationFile.h"
#include "game/core/TranslatorManager.h"
#include "support/EngineFixture.h"

namespace dj {
namespace {

struct Case {
    const char* choice;
    const char* file;  // whose table comes out
    bool said;         // an error line explains the English
};

class LanguageOption : public testing::EngineFixture, public ::testing::WithParamInterface<Case> {
  protected:
    LanguageOption() { world.lend(&translations); }
    Translations translations;

    // The table of a packaged translation file.
    TranslatorManager::Table tableOf(const std::string& code) const {
        std::string text = device.readResource("Translations/" + code + ".txt").value_or("");
        if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        TranslatorManager::Table table;
        for (auto& entry : parseTranslations(text)) table.insert_or_assign(entry.key, entry.text);
        return table;
    }
};

TEST_P(LanguageOption, SelectsItsTranslationOrSaysWhyItIsEnglish) {
    const Case& c = GetParam();
    device.setLanguage(languageForChoice(c.choice, device, world.log()));
    const auto expected = tableOf(c.file);
    ASSERT_FALSE(expected.empty()) << "no " << c.file << ".txt";
    EXPECT_EQ(TranslatorManager::Fields(), expected) << "--lang " << c.choice;
    EXPECT_EQ(world.log().count(LogLevel::Error), c.said ? 1 : 0) << "--lang " << c.choice;
    if (c.said) {
        EXPECT_TRUE(world.log().contains(std::string("--lang ") + c.choice, LogLevel::Error));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, LanguageOption,
    ::testing::Values(
        // The files' own codes, also those that are no ISO code of the language.
        Case{"cz", "cz", false}, Case{"sw", "sw", false}, Case{"no", "no", false}, Case{"el", "el", false},
        Case{"uk", "uk", false}, Case{"CZ", "cz", false}, Case{"en", "en", false},
        // Locales and ISO codes, as a system reports them.
        Case{"sv", "sw", false}, Case{"cs", "cz", false}, Case{"nb", "no", false},
        Case{"sv_SE.UTF-8", "sw", false}, Case{"cs-CZ", "cz", false}, Case{"pt_BR", "pt", false},
        // Names.
        Case{"Swedish", "sw", false}, Case{"norwegian", "no", false}, Case{"CZECH", "cz", false},
        // Nothing the game knows: Swahili in Kenya, a made-up code, a made-up name.
        Case{"sw_KE", "en", true}, Case{"xx", "en", true}, Case{"Klingon", "en", true},
        // A language of the table without a translation file.
        Case{"ja", "en", true}, Case{"Japanese", "en", true}),
    [](const auto& p) {
        std::string name;
        for (const char ch : std::string(p.param.choice))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name + "_" + std::to_string(p.index);
    });

TEST(LanguageOptionFiles, EveryTranslationFileIsChosenByItsOwnName) {
    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator(
             std::filesystem::path(DRIFTJUMP_TEST_ASSETS_DIR) / "Translations")) {
        const std::string code = item.path().stem().string();
        const auto language = chosenLanguage(code);
        ASSERT_TRUE(language) << code;
        std::string chosen(translationCode(*language));
        for (char& ch : chosen) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(chosen, code);
        ++files;
    }
    EXPECT_GE(files, 16);
}

}  // namespace
}  // namespace dj
