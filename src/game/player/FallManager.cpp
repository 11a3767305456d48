/*
 * Filters trigger events by object name and turns them into a running count of platform colliders.
 * Each change goes through the one setter, which stores the count and at once tests it: exactly
 * zero, with no power-up active, is a fall.
 */
#include "game/player/FallManager.h"

#include <algorithm>
#include <cctype>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"

namespace dj {

bool FallManager::isPlatformCollider(const std::string& objectName) {
    std::string lower(objectName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("platform") != std::string::npos;
}

void FallManager::onTriggerEnter(BoxCollider& other) {
    if (isPlatformCollider(other.sceneObject().name())) OnObjectNumCanged(triggerCount + 1);
}

void FallManager::onTriggerExit(BoxCollider& other) {
    if (isPlatformCollider(other.sceneObject().name())) OnObjectNumCanged(triggerCount - 1);
}

// Passing the unchanged count repeats the test, which Launch and PickUp do when their protection
// ends.
void FallManager::OnObjectNumCanged(std::int32_t value) {
    triggerCount = value;
    CheckForFall(value);
}

void FallManager::CheckForFall(std::int32_t triggerCountParam) {
    if (triggerCountParam != 0 || isPowerUpActive_) return;
    ++falls_;
    // No component of the scene handles defeats: the fall is only reported.
    world().log().info("Fall detected: no platform left in the view, no defeat handling in the scene.");
}

}  // namespace dj
