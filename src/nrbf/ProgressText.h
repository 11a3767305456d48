#pragma once

#include <string>
#include <string_view>

#include "nrbf/DataVersion.h"
#include "nrbf/GameProgressData.h"

namespace dj::nrbf {

// One "name=value" line per field, in field order: lists comma-separated,
// booleans true/false, a null string as nothing after "=", saveTime as
// "<ticks> kind=<0|1|2> (YYYY-MM-DD HH:MM:SS.fffffff)". Whatever a name
// holds, the text stays eleven lines of valid UTF-8: a backslash reads "\\",
// a comma inside a list item "\,", and each byte of a control character
// (C0, DEL or C1) or of what is not UTF-8 "\xHH".
std::string formatProgress(const GameProgressData& progress);
// A name as formatProgress() writes it; `inList` escapes commas too.
std::string escapeName(std::string_view name, bool inList);

// "major=<n>" and "minor=<n>" lines.
std::string formatDataVersion(const DataVersion& version);

}  // namespace dj::nrbf
