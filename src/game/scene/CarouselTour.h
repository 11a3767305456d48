#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace dj {

// A scripted finger that shows a carousel working, for looking at it without
// a player (a headless run with --scene and --screenshot): once the opening
// button is live (after the loading screen, while the game waits behind the
// start panel), it presses it, then drags the row a few items to the left and
// lets go, so that the row coasts and settles. Everything goes through the
// pointer, as a finger's presses do.
class CarouselTour : public Component {
  public:
    std::string button;  // the name of the button that opens the carousel
    std::string screen;  // the name of the carousel's screen, whose row it drags

    static constexpr double kOpenAt = 0.3;  // seconds of real time from the button's coming alive
    static constexpr double kDragAt = 1.0;
    static constexpr double kDragFor = 0.3;
    static constexpr float kDragDistance = 560.0f;  // reference canvas units, to the left

  protected:
    void start() override;

  private:
    Routine tour();
};

}  // namespace dj
