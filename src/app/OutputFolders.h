#pragma once

#include "app/Options.h"
#include "base/Result.h"

namespace dj {

// Whether the folders the session is to write in are there and take files:
// --data-dir's folder (made when it is missing), and the folder of --record's file (which must not be a
// folder itself). Checked before the session starts, so that a session is
// never played for a file it cannot keep.
Status checkOutputFolders(const Options& options);

}  // namespace dj
