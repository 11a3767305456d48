#pragma once

namespace dj {

class SceneObject;
namespace ui {
class ScrollRect;
}

// Sets a carousel's row coasting so that `item` comes to rest in the middle of
// the view: the speed its inertia needs to carry it there, where the row's
// snap to the nearest item (an EndlessScroll's, if it has one) finishes the
// move. A tap on a side item.
void glideToCentre(ui::ScrollRect& scroll, const SceneObject& item);

}  // namespace dj
