// The settings file: its text, and reading it back from the data folder,
// where an unreadable file is set aside and the defaults stand.
#include "game/core/PlayerSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "nrbf/DataFolder.h"

namespace dj::testing {
namespace {

namespace fs = std::filesystem;

// A round trip for each setting, then texts that must be read and texts that must be refused.
TEST(PlayerSettingsText, EachSettingComesBackAndOnlyCleanLinesAreRead) {
    using F = bool PlayerSettings::*;
    for (const F field : {&PlayerSettings::reducedMotion, &PlayerSettings::largerText,
                          &PlayerSettings::leftHanded, &PlayerSettings::ghost, &PlayerSettings::timingLabel,
                          &PlayerSettings::slowerPlatforms, &PlayerSettings::vibration}) {
        PlayerSettings s;
        // One setting at a time is turned away from its default, so a setting that is not written,
        // or is read into another's field, makes the records differ.
        s.*field = !(s.*field);
        EXPECT_EQ(decodeSettings(encodeSettings(s)).value(), s);
    }
    // Left out: the default; spaces and a Windows line end are no harm.
    PlayerSettings larger;
    larger.largerText = true;
    EXPECT_EQ(decodeSettings("").value(), PlayerSettings{});
    EXPECT_EQ(decodeSettings("# mine\r\n larger_text = 1 \r\n\n").value(), larger);
    // In turn: a value other than 0 or 1, no equals sign, an unknown name, a name given twice, an
    // empty name, a value of two digits, and binary bytes. One bad line refuses the whole text,
    // even after a good one.
    for (const char* bad : {"larger_text=yes", "larger_text", "bigger_text=1", "larger_text=1\nlarger_text=0",
                            "=1", "larger_text=10", "\x89PNG\r\n"})
        EXPECT_FALSE(decodeSettings(bad)) << bad;
}

// Gives each test an emptied folder of its own, named after the test, and removes it afterwards.
class PlayerSettingsFile : public ::testing::Test {
  protected:
    PlayerSettingsFile() {
        folder = fs::temp_directory_path() /
                 ("dj-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, so it is removed
        // before the new one is made.
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "Settings.txt").string();
        files = nrbf::DataFolder(folder.string(), true);
    }
    ~PlayerSettingsFile() override { fs::remove_all(folder); }
    void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder)) found.push_back(e.path().filename().string());
        return found;
    }

    PlayerSettings settings;
    fs::path folder;
    std::string path;
    nrbf::DataFolder files;
};

TEST_F(PlayerSettingsFile, SavedSettingsComeBackAndWithoutAFileTheDefaultsStand) {
    // Set away from its default first, so that the check shows the load resetting the record and
    // not merely leaving it alone.
    settings.leftHanded = true;
    EXPECT_EQ(loadPlayerSettings(files, settings), "");
    EXPECT_EQ(settings, PlayerSettings{}) << "no file: the defaults";

    settings.leftHanded = true;
    settings.ghost = false;
    const PlayerSettings chosen = settings;
    EXPECT_EQ(savePlayerSettings(files, settings), "");
    // Back to the defaults, so the two chosen values can only come from the file.
    settings = {};
    EXPECT_EQ(loadPlayerSettings(files, settings), "");
    EXPECT_EQ(settings, chosen);
    EXPECT_EQ(names(), std::vector<std::string>{"Settings.txt"}) << "no temporary left";
}

TEST_F(PlayerSettingsFile, AnUnreadableFileIsSetAsideAndTheDefaultsStand) {
    // The first text has a known name with a bad value; the second is 5000 characters with no
    // setting in it.
    for (const std::string& bad : {std::string("ghost=maybe\n"), std::string(5000, 'x')}) {
        write(bad);
        settings.reducedMotion = true;
        const std::string news = loadPlayerSettings(files, settings);
        EXPECT_NE(news.find("set aside"), std::string::npos) << news;
        EXPECT_EQ(settings, PlayerSettings{});
        EXPECT_FALSE(fs::exists(path));
        std::string aside;
        // The end of the new name is not known here, so the file is found by its prefix.
        for (const std::string& name : names())
            if (name.starts_with("Settings.txt.unreadable-")) aside = name;
        ASSERT_FALSE(aside.empty());
        std::ifstream in(folder / aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bad) << "kept as it was";
        // Removed so that the second round can find only its own file.
        fs::remove(folder / aside);
    }
}

}  // namespace
}  // namespace dj::testing
