/*
 * Switches a scroll row's items on or off by whether they overlap the view horizontally, widened
 * by the margin.
 */
#include "game/selection/RowCulling.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace dj {

void RowCulling::cull() {
    const auto* scroll = sceneObject().getComponent<ui::ScrollRect>();
    if (!scroll || !scroll->content) return;
    const Rect view = scroll->viewRect();
    for (SceneObject* item : scroll->content->sceneObject().children()) {
        const Rect r = ui::RectTransform::placementOf(*item).canvasRect();
        // With margin 250 and a view starting at 0, an item whose right edge is at -240 stays
        // active; at -250 it does not.
        const bool near = r.max.x > view.min.x - margin && r.min.x < view.max.x + margin;
        if (item->activeSelf() != near) item->setActive(near);
    }
}

}  // namespace dj
