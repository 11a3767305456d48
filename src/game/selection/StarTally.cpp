/*
 * Reads the source label's number at every update and eases the shown number towards it in
 * unscaled time. A change restarts the count from the number on show, so a second change midway
 * causes no jump.
 */
#include "game/selection/StarTally.h"

#include <cmath>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/scene/World.h"
#include "game/core/Saturating.h"

namespace dj {

std::int32_t StarTally::target() const {
    return source ? labelCount(source->text) : 0;
}

void StarTally::onEnable() {
    if (!source)
        if (SceneObject* counter = world().findWithTag("StarCounter"))
            source = counter->getComponent<ui::Text>();
    from_ = to_ = shown_ = target();
    // Marks the count as finished, so the label opens on the current number.
    time_ = countTime;
    if (label) label->text = std::to_string(shown_);
}

void StarTally::update() {
    const std::int32_t now = target();
    if (now != to_) {
        from_ = shown_;
        to_ = now;
        time_ = 0.0f;
    }
    time_ += static_cast<float>(world().clock().unscaledDeltaTime);
    const float p = countTime > 0.0f ? ease(Ease::OutQuad, time_ / countTime) : 1.0f;
    // Halfway through, OutQuad gives 0.75: from 50 to 20 that is 27.5, shown as 28. Working in
    // double keeps the difference from overflowing 32 bits.
    shown_ = p >= 1.0f ? to_
                       : clampToCount(static_cast<std::int64_t>(std::lround(
                             static_cast<double>(from_) + (static_cast<double>(to_) - from_) * p)));
    if (label) label->text = std::to_string(shown_);
}

}  // namespace dj
