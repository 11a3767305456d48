#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dj {

// Which font files serve each font role, in order of preference, and which
// Debian package installs each one, from lines of "role file package folder"
// (a config file, or a table built into the program). An override folder
// replaces every installed folder.
class FontCatalog {
  public:
    struct Face {
        std::string role;
        std::string file;
        std::string package;
        std::string folder;
    };

    // Parses the config text; lines it cannot read are skipped.
    static FontCatalog parse(std::string_view text);
    // The config file if it exists and names any font, else `fallback`.
    static FontCatalog load(const std::string& configPath, FontCatalog fallback);

    void setOverrideFolder(std::string folder) { override_ = std::move(folder); }
    const std::string& overrideFolder() const { return override_; }

    // Paths of the role's fonts that exist, best first. An unknown role is served
    // as "body".
    std::vector<std::string> resolve(std::string_view role) const;
    // What to tell the user when a role has no font: the packages to install and
    // the folders looked in.
    std::string missingMessage(std::string_view role) const;
    const std::vector<Face>& faces() const { return faces_; }

  private:
    std::vector<const Face*> facesOf(std::string_view role) const;

    std::vector<Face> faces_;
    std::string override_;
};

}  // namespace dj
