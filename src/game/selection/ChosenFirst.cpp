/*
 * Rotates the row once, then deals the old positions out again in the new order.
 */
#include "game/selection/ChosenFirst.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace dj {

void ChosenFirst::onEnable() {
    if (done_ || !chosen) return;
    done_ = true;
    SceneObject& row = sceneObject();
    const std::string name = chosen();
    int first = -1;
    for (int i = 0; i < row.childCount(); ++i)
        if (row.child(i)->name() == name) first = i;
    // Not found (-1) or already in front (0): nothing to move. Of several children with the name,
    // the last counts.
    if (first <= 0) return;
    std::vector<Vec2> places;
    for (SceneObject* child : row.children())
        places.push_back(ui::RectTransform::of(*child).anchoredPosition);
    const int last = row.childCount() - 1;
    // With A, B, C, D and C chosen, two moves give C, D, A, B.
    for (int i = 0; i < first; ++i) row.child(0)->setSiblingIndex(last);
    for (int i = 0; i < row.childCount(); ++i)
        ui::RectTransform::of(*row.child(i)).anchoredPosition = places[static_cast<std::size_t>(i)];
}

}  // namespace dj
