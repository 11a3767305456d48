#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace dj {

struct TapTimings;

// On the defeat screen's timing line: whenever the screen shows, it writes
// how early or late the run's taps were on average, and their spread
// ("Average tap: 12 ms late ±30 ms"), from the player's Controller. Empty
// while the run had no timed landing.
class TimingLine : public Component {
  public:
    Ref<ui::Text> text;

    // The line for `timings`, in the language in use.
    static std::string lineFor(World& world, const TapTimings& timings);

  protected:
    void onEnable() override;
};

}  // namespace dj
