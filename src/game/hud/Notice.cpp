/*
 * Shows child 0 and starts a routine that hides it, with hiding_ keeping hold of the latest one.
 */
#include "game/hud/Notice.h"

#include "engine/scene/World.h"

namespace dj {

void Notice::show() {
    SceneObject* message = sceneObject().child(0);
    if (!message) return;
    message->setActive(true);
    // Otherwise a message shown again after 1.0 s would go at 1.8 s, not 2.8 s.
    stopRoutine(hiding_);
    hiding_ = startRoutine(hideLater());
}

bool Notice::showing() const {
    const SceneObject* message = sceneObject().child(0);
    return message && message->activeSelf();
}

Routine Notice::hideLater() {
    co_await waitRealSeconds(kSeconds);
    if (SceneObject* message = sceneObject().child(0)) message->setActive(false);
}

}  // namespace dj
