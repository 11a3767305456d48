#pragma once

#include "nrbf/GameProgressData.h"

namespace dj {

using nrbf::GameProgressData;

// The progress record that DataManager holds, and its save, for the
// components that change it. Without a manager (a scene built without one)
// there is no record, and a save does nothing.
GameProgressData* progressRecord();
void saveProgress();

}  // namespace dj
