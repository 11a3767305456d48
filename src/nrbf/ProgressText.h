#pragma once

#include <string>

#include "nrbf/DataVersion.h"
#include "nrbf/GameProgressData.h"

namespace dj::nrbf {

// One "name=value" line per field, in field order: lists comma-separated,
// booleans true/false, a null string as nothing after "=", saveTime as
// "<ticks> kind=<0|1|2> (YYYY-MM-DD HH:MM:SS.fffffff)".
std::string formatProgress(const GameProgressData& progress);

// "major=<n>" and "minor=<n>" lines.
std::string formatDataVersion(const DataVersion& version);

}  // namespace dj::nrbf
