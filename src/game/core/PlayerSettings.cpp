#include "game/core/PlayerSettings.h"

namespace dj {

PlayerSettings& playerSettings() {
    static PlayerSettings settings;
    return settings;
}

}  // namespace dj
