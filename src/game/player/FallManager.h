#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dj {

class DefeatManager;

// Decides that the player has fallen: it counts the platform colliders inside
// its trigger area (which travels with the view), and when the last one leaves,
// the run is lost unless a power-up (a jetpack flight, a spring's throw) or
// another throw is under way.
class FallManager : public Component {
  public:
    bool IsPowerUpActive() const { return isPowerUpActive_; }
    void IsPowerUpActive(bool active) { isPowerUpActive_ = active; }
    // A throw that spares the player from falls only (Launch).
    bool IsThrown() const { return isThrown_; }
    void IsThrown(bool thrown) { isThrown_ = thrown; }

    std::int32_t triggerCount = 0;
    Ref<DefeatManager> defeatManager;

    std::int32_t OnObjectNumCanged() const { return triggerCount; }
    void OnObjectNumCanged(std::int32_t value);

    // Falls seen so far, for the run summary.
    int fallsDetected() const { return falls_; }

    // Any collider whose object's name holds "platform" in any case.
    static bool isPlatformCollider(const std::string& objectName);

  protected:
    void start() override;
    void onTriggerEnter(BoxCollider& other) override;
    void onTriggerExit(BoxCollider& other) override;

  private:
    void CheckForFall(std::int32_t triggerCountParam);

    bool isPowerUpActive_ = false;
    bool isThrown_ = false;
    int falls_ = 0;
};

}  // namespace dj
