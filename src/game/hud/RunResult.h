#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Wiring.h"
#include "engine/ui/Text.h"

namespace dj {

// On the result screen: whenever it shows, it writes how the run ended, from
// the DefeatManager on the canvas tagged "UiManager": the title ("Game over",
// the daily climb's name after one, the slower platforms' mark after a slower
// run, or on a challenge's platforms the score to beat or that it was
// beaten), the score, and under it the ribbon `newBest` for a new best or
// else the best line, the best to beat (the day's best after a daily climb,
// the slower runs' best after a slower one).
class RunResult : public Component {
  public:
    Ref<ui::Text> title;
    Ref<ui::Text> score;
    Ref<ui::Text> best;
    Ref<SceneObject> newBest;

  protected:
    const char* componentName() const override { return "RunResult"; }
    void wiring(Wiring& wiring) const override;
    void onEnable() override;
};

}  // namespace dj
