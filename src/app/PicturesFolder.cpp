/*
 * Asks several sources in a fixed order for one folder and returns the first acceptable answer.
 * picturesFolder does the choosing and reaches the environment, the command and the files only
 * through the functions of PicturesLookup, each of which may be left empty; system() supplies the
 * real ones. The text of the configuration file is parsed apart, in picturesOfUserDirs, which
 * opens nothing itself.
 */
#include "app/PicturesFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace dj {

namespace {
bool absolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string withoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

PicturesLookup PicturesLookup::system() {
    PicturesLookup lookup;
    lookup.environment = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, so the next source gets its turn.
        if (!value || !*value) return std::nullopt;
        return std::string(value);
    };
    lookup.xdgUserDir = []() -> std::optional<std::string> {
        FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
        if (!pipe) return std::nullopt;
        std::string out;
        char buffer[512];
        while (out.size() < 4096)
            if (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
                out.append(buffer, n);
            else
                break;
        // popen starts a shell and succeeds even where the command is missing; only the exit
        // status tells, so the output is dropped unless that is 0.
        if (pclose(pipe) != 0) return std::nullopt;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    };
    lookup.readFile = [](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(path);
        if (!in) return std::nullopt;
        std::string text(64 * 1024, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A file shorter than the buffer puts the stream in a failed state although its bytes are
        // good, so gcount decides how much is kept.
        text.resize(static_cast<std::size_t>(in.gcount()));
        return text;
    };
    return lookup;
}

std::optional<std::string> picturesOfUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::optional<std::string> found;
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        if (line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // $HOME counts only as a whole first part: "$HOME/Bilder" with home "/home/a" gives
        // "/home/a/Bilder", while "$HOMEWORK/x" stays as it is and then fails the absolute test.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            if (home.empty()) continue;
            value = home + value.substr(5);
        }
        if (absolute(value)) found = withoutTrailingSlash(value);  // the last line counts, as in a shell
    }
    return found;
}

std::string picturesFolder(const PicturesLookup& lookup) {
    const auto env = [&](const char* name) {
        return lookup.environment ? lookup.environment(name) : std::nullopt;
    };
    // Trimmed like the answers it is compared with below, so that HOME=/home/a/ still equals an
    // answer of /home/a.
    const std::string home = withoutTrailingSlash(env("HOME").value_or(""));
    if (const auto given = env("XDG_PICTURES_DIR"); given && absolute(*given))
        return withoutTrailingSlash(*given);
    if (lookup.xdgUserDir)
        if (const auto said = lookup.xdgUserDir();
            said && absolute(*said) && withoutTrailingSlash(*said) != home)
            return withoutTrailingSlash(*said);
    std::string config = env("XDG_CONFIG_HOME").value_or("");
    // A relative XDG_CONFIG_HOME is passed over for ~/.config; without a home folder config stays
    // empty and no file is tried.
    if (!absolute(config)) config = home.empty() ? "" : home + "/.config";
    if (!config.empty() && lookup.readFile)
        if (const auto text = lookup.readFile(config + "/user-dirs.dirs"))
            if (auto folder = picturesOfUserDirs(*text, home); folder && *folder != home) return *folder;
    return home.empty() ? std::string() : home + "/Pictures";
}

}  // namespace dj
