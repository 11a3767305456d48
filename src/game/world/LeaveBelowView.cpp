/*
 * Removes its object once the box is wholly under the view's lower edge, using references looked
 * up in start.
 */
#include "game/world/LeaveBelowView.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/world/BelowView.h"

namespace dj {

void LeaveBelowView::start() {
    box_ = sceneObject().getComponent<BoxCollider>();
    belowView_ = world().findComponent<BelowView>();
    if (SceneObject* camera = world().findWithTag("MainCamera")) camera_ = camera->getComponent<Camera>();
}

void LeaveBelowView::fixedUpdate() {
    if (!belowView_ && !camera_) return;
    BoxCollider* box = box_.get();
    // A disabled box also marks a platform already on its way out, so destroy is not asked for
    // twice.
    if (!box || !box->enabled()) return;
    const float edge = belowView_ ? belowView_->edge() : camera_->viewRect().min.y;
    // With the edge at 4, a top at 4 stays and one at 3.9 leaves.
    if (box->bounds().max.y >= edge) return;
    box->setEnabled(false);
    world().destroy(sceneObject());
}

}  // namespace dj
