#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "nrbf/Result.h"

namespace dj::nrbf {

// Whole content of a file.
Result<std::vector<std::uint8_t>> readFile(const std::string& path);

// Replaces `path` with `bytes` so that a crash or full disk leaves either the
// old or the new content: writes `path + ".tmp"` in the same folder, syncs
// it, renames it over `path`, then syncs the folder. On failure the old file
// is untouched and the temporary file is removed.
Status saveAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// "<path>.unreadable-YYYYMMDD-HHMMSS" for the given local time.
std::string setAsideName(const std::string& path, const std::tm& localTime);

// Moves an unreadable progress file out of the way before the first save
// replaces it, so the player's data can still be recovered by hand. The new
// name is setAsideName(path, when), with "-2", "-3", ... added when that is
// taken; an existing file is never overwritten. Returns the new path.
Result<std::string> setAsideUnreadable(const std::string& path, const std::tm& when);
// Same, stamped with the current local time.
Result<std::string> setAsideUnreadable(const std::string& path);

}  // namespace dj::nrbf
