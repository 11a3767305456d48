#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace dj {

// A label that shows the number another label shows (the star counter), and
// counts to each new number over a moment instead of jumping to it, so that a
// buy is seen to cost its stars. Runs in real time: the game waits behind the
// carousels.
class StarTally : public Component {
  public:
    Ref<ui::Text> source;  // empty: the label tagged "StarCounter", found when it is shown
    Ref<ui::Text> label;
    float countTime = 0.7f;  // seconds from one number to the next

    // The number shown now.
    std::int32_t shown() const { return shown_; }

  protected:
    void onEnable() override;
    void update() override;

  private:
    std::int32_t target() const;

    std::int32_t from_ = 0;
    std::int32_t to_ = 0;
    std::int32_t shown_ = 0;
    float time_ = 0.0f;
};

}  // namespace dj
