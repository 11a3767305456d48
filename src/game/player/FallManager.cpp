/*
 * Keeps a count of the platform colliders inside the trigger area and reports a defeat when that
 * count is set to zero while neither the power-up flag nor the throw flag is up.
 */
#include "game/player/FallManager.h"

#include <algorithm>
#include <cctype>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "game/player/DefeatManager.h"

namespace dj {

bool FallManager::isPlatformCollider(const std::string& objectName) {
    std::string lower(objectName);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("platform") != std::string::npos;
}

void FallManager::start() {
    SceneObject* canvas = world().findWithTag("UiManager");
    defeatManager = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
}

void FallManager::onTriggerEnter(BoxCollider& other) {
    if (isPlatformCollider(other.sceneObject().name())) OnObjectNumCanged(triggerCount + 1);
}

void FallManager::onTriggerExit(BoxCollider& other) {
    if (isPlatformCollider(other.sceneObject().name())) OnObjectNumCanged(triggerCount - 1);
}

// PickUp and Launch pass the unchanged count back in when their protection ends, so a zero passed
// over earlier is judged then.
void FallManager::OnObjectNumCanged(std::int32_t value) {
    triggerCount = value;
    CheckForFall(value);
}

void FallManager::CheckForFall(std::int32_t triggerCountParam) {
    if (triggerCountParam != 0 || isPowerUpActive_ || isThrown_) return;
    ++falls_;
    world().log().debug("Fall detected: no platform left in the view.");
    if (defeatManager) defeatManager->ConfigureDefeatGUI(&sceneObject(), "None");
}

}  // namespace dj
