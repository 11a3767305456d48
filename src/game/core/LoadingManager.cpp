/*
 * Runs the start of the app as a chain of delayed steps: hide the listed objects, show the loading
 * screen, wait out its animation, then wake the objects and play each canvas's transition. The
 * steps outlive the calls that start them, so they hold objects by handle and test them before
 * use.
 */
#include "game/core/LoadingManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/World.h"

namespace dj {

namespace {
// A missing object or animator gives 0, so the transition is then removed without a further delay.
float stateLength(const SceneObject* object) {
    const auto* animator = object ? object->getComponent<Animator>() : nullptr;
    return animator ? animator->currentStateLength() : 0.0f;
}
}  // namespace

LoadingManager::LoadingManager() {
    // The text must match the name given to invoke in DestroyObyAfterAnim, which finds the method
    // by it.
    bindNamedCall("EnableDisableGameGo", [this] { EnableDisableGameGo(); });
}

void LoadingManager::awake() {
    if (!takeSingleInstance(instance, *this)) return;
    for (auto& entry : gameGo)
        if (entry) entry->setActive(false);
    PlayLoadingAnim();
}

void LoadingManager::PlayLoadingAnim() {
    for (int i : {0, 1})
        if (SceneObject* screen = sceneObject().child(i)) screen->setActive(true);
    SceneObject* animated = sceneObject().child(1);
    startRoutine(DestroyObyAfterAnim(animated ? animated->getComponent<Animator>() : nullptr));
}

Routine LoadingManager::DestroyObyAfterAnim(Ref<Animator> loadingAnim) {
    // The length is read at the end of the frame, once the animator that was just switched on has
    // had its turn.
    co_await endOfFrame();
    const float length = loadingAnim ? loadingAnim->currentStateLength() : 0.0f;
    // Game time: the loading screen plays while the time scale is still 1.
    for (int i : {0, 1})
        if (SceneObject* screen = sceneObject().child(i)) world().destroy(*screen, length);
    // Uses the same delay as the removal above, so the objects appear as the loading screen goes.
    invoke("EnableDisableGameGo", length);
}

void LoadingManager::EnableDisableGameGo() {
    for (auto& entry : gameGo) {
        if (!entry) continue;
        entry->setActive(true);
        if (!entry->nameStartsWith("Canvas") || entry->childCount() == 0) continue;
        SceneObject* transition = entry->child(entry->childCount() - 1);
        transition->setActive(true);
        startRoutine(DestroyEndCanvasTransition(transition));
    }
}

Routine LoadingManager::DestroyEndCanvasTransition(Ref<SceneObject> canvasEndTransition) {
    co_await endOfFrame();
    startRoutine(DestroyAfterSeconds(canvasEndTransition, stateLength(canvasEndTransition.get())));
}

Routine LoadingManager::DestroyAfterSeconds(Ref<SceneObject> canvasEndTransition, float clipLength) {
    co_await waitRealSeconds(clipLength);
    if (canvasEndTransition) world().destroy(*canvasEndTransition);
}

}  // namespace dj
