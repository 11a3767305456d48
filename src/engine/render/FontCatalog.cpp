/*
 * Reads font faces from text and answers, for a role, which of their files are on disk. The order
 * of the lines is the order of preference and is kept throughout. resolve and missingMessage both
 * select through facesOf, so the error speaks of the same faces that were tried.
 */
#include "engine/render/FontCatalog.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace dj {

namespace {
bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as no file instead of
    // throwing.
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

FontCatalog FontCatalog::parse(std::string_view text) {
    FontCatalog catalog;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        // Without a '#', find gives npos and the whole line stays. A face needs four words split
        // at white space, so a folder cannot contain a space; further words are ignored.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Face face;
        if (words >> face.role >> face.file >> face.package >> face.folder) catalog.faces_.push_back(face);
    }
    return catalog;
}

FontCatalog FontCatalog::load(const std::string& configPath, FontCatalog fallback) {
    std::ifstream file(configPath);
    if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        FontCatalog catalog = parse(text.str());
        // A file that yields no face, such as one with only comments, is treated like a missing
        // one.
        if (!catalog.faces_.empty()) return catalog;
    }
    return fallback;
}

std::vector<const FontCatalog::Face*> FontCatalog::facesOf(std::string_view role) const {
    std::vector<const Face*> found;
    for (const auto& face : faces_)
        if (face.role == role) found.push_back(&face);
    // Excluding "body" ends the recursion when the catalog has no body face. The pointers returned
    // lead into faces_, so they last only as long as it is unchanged.
    if (found.empty() && role != "body") return facesOf("body");
    return found;
}

std::vector<std::string> FontCatalog::resolve(std::string_view role) const {
    std::vector<std::string> paths;
    for (const Face* face : facesOf(role)) {
        const std::filesystem::path folder = override_.empty() ? face->folder : override_;
        if (isFile(folder / face->file)) paths.push_back((folder / face->file).string());
    }
    return paths;
}

std::string FontCatalog::missingMessage(std::string_view role) const {
    std::string files, packages, folders;
    for (const Face* face : facesOf(role)) {
        const auto add = [](std::string& list, const std::string& item) {
            if (list.find(item) != std::string::npos) return;
            list += (list.empty() ? "" : ", ") + item;
        };
        add(files, face->file);
        add(packages, face->package);
        add(folders, override_.empty() ? face->folder : override_);
    }
    if (files.empty()) return "no font is configured for the role '" + std::string(role) + "'";
    return "no font for the role '" + std::string(role) + "': none of " + files + " is in " + folders +
           "; install the Debian package " + packages + " (apt-get install " +
           packages.substr(0, packages.find(',')) +
           ") or point --fonts / DRIFTJUMP_FONTS at a folder holding one of them";
}

}  // namespace dj
