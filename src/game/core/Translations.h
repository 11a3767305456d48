#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace dj {

class Device;
class Log;

// The translation table of one language, read from the packaged resource
// "Translations/<code>" (English when that file is missing), with the
// English table behind it for keys the language lacks. A session holds one
// for the whole app; TranslatorManager reaches it through the World.
class Translations {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Reads the table of `device`'s language; a second call reads it again.
    void load(const Device& device, Log& log);
    bool loaded() const { return loaded_; }
    // Key -> text, exactly as the file gives them. Empty when no file loads.
    const Table& fields() const { return fields_; }
    // The code of the loaded file in lower case ("de", "sw").
    const std::string& code() const { return code_; }

    // The text for `key`. A key the table lacks gives the English text, or
    // failing that the key itself, and one error line per key.
    std::string text(const Device& device, Log& log, std::string_view key);

  private:
    Table fields_;
    bool loaded_ = false;
    std::string code_;
    std::optional<Table> english_;  // read at the first missing key
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace dj
