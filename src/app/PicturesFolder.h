#pragma once

#include <functional>
#include <optional>
#include <string>

namespace dj {

// What the pictures folder is looked up from, so that a test can give each.
struct PicturesLookup {
    std::function<std::optional<std::string>(const char* name)> environment;
    // What `xdg-user-dir PICTURES` prints, without its line break; nothing
    // where it cannot run.
    std::function<std::optional<std::string>()> xdgUserDir;
    std::function<std::optional<std::string>(const std::string& path)> readFile;

    // The process's environment, the command and the files.
    static PicturesLookup system();
};

// The user's pictures folder by the XDG user dirs: $XDG_PICTURES_DIR; else
// what xdg-user-dir says (but the home folder, its answer where none is
// set); else the XDG_PICTURES_DIR line of user-dirs.dirs in $XDG_CONFIG_HOME
// (~/.config); else ~/Pictures. Only an absolute folder is taken from any of
// them; empty without a home folder.
std::string picturesFolder(const PicturesLookup& lookup);

// XDG_PICTURES_DIR of the text of a user-dirs.dirs file, with a leading
// $HOME replaced by `home`: "$HOME/Bilder" or an absolute path, quoted.
std::optional<std::string> picturesOfUserDirs(const std::string& text, const std::string& home);

}  // namespace dj
