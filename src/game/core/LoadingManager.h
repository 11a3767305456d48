#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dj {

// The first moments of the app. On the first load of the scene it holds the
// objects of `gameGo` inactive while the loading screen (children 0 and 1 of
// its own object; child 1's animator plays the loading animation) plays; when
// the animation has played it removes the loading screen and brings the
// objects to life in list order, each UI canvas among them (a name beginning
// with "Canvas") showing its end transition, its last child, once.
//
// It lives for the whole app on a root object: the first one created takes
// the role and survives scene loads; the copy a later load brings removes its
// own object at once, so later runs start without loading screen or
// transitions. It is to be created before the listed objects come alive
// (first in the scene).
class LoadingManager : public Component {
  public:
    // The manager in charge; empty until the first one is created.
    inline static Ref<LoadingManager> instance;

    std::vector<Ref<SceneObject>> gameGo;

    LoadingManager();

    // Shows the loading screen and waits for its animation.
    void PlayLoadingAnim();
    // Brings the listed objects to life; reached through the delayed call by
    // the name "EnableDisableGameGo".
    void EnableDisableGameGo();

    Routine DestroyObyAfterAnim(Ref<Animator> loadingAnim);
    Routine DestroyEndCanvasTransition(Ref<SceneObject> canvasEndTransition);
    // Counts real time, so a transition also ends while the game is frozen.
    Routine DestroyAfterSeconds(Ref<SceneObject> canvasEndTransition, float clipLength);

  protected:
    void awake() override;
};

}  // namespace dj
