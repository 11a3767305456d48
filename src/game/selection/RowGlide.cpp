#include "game/selection/RowGlide.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/EndlessScroll.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace dj {

void glideToCentre(ui::ScrollRect& scroll, const SceneObject& item) {
    const float distance =
        scroll.viewRect().center().x - ui::RectTransform::placementOf(item).canvasRect().center().x;
    // Coasting keeps decelerationRate of its speed each second, so from a
    // speed v down to a speed s the row goes (v - s) / -ln(rate). Below the
    // snap speed the row's snap takes over, so the row starts fast enough to
    // arrive with that speed left.
    const float rate = scroll.decelerationRate;
    if (rate <= 0.0f || rate >= 1.0f || std::abs(distance) < 1.0f) return;
    const auto* endless = scroll.sceneObject().getComponent<ui::EndlessScroll>();
    const float snap = endless && endless->snap ? endless->snapSpeed : 0.0f;
    scroll.setVelocity(distance * -std::log(rate) + std::copysign(snap, distance));
}

}  // namespace dj
