#include "game/player/ComboScoreAnimation.h"

#include "engine/scene/World.h"

namespace dj {

void ComboScoreAnimation::start() {
    textMesh = sceneObject().getComponent<TextMesh>();
    if (triggerOnStart) startRoutine(FadeImage(fadeAway));
    world().destroy(sceneObject(), durationSec);
}

void ComboScoreAnimation::update() {
    if (!goRight) return;
    // A fixed step per frame, as the label has always drifted.
    const Vec2 p = sceneObject().position();
    moveRight = {p.x + 0.07f, p.y};
    sceneObject().setPosition(moveRight);
}

void ComboScoreAnimation::setOpacity(float alpha) {
    if (textMesh) textMesh->color.a = alpha;
}

Routine ComboScoreAnimation::FadeImage(bool fadeOut) {
    co_await waitSeconds(timeOutSec);
    // The last opacity set is the last value inside the range; 0 or 1 is not
    // forced at the end.
    if (fadeOut) {
        for (float i = 1.0f; i >= 0.0f; i -= world().clock().deltaTime / durationSec) {
            setOpacity(i);
            co_await nextFrame();
        }
    } else {
        for (float i = 0.0f; i <= 1.0f; i += world().clock().deltaTime / durationSec) {
            setOpacity(i);
            co_await nextFrame();
        }
    }
}

}  // namespace dj
