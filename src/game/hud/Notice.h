#pragma once

#include "engine/scene/Component.h"

namespace dj {

// A short message over the game that comes up for a moment and goes, in
// real time, so that it also shows while the game stands still. Its object
// stays active and holds the message as child 0, hidden until show().
class Notice : public Component {
  public:
    static constexpr double kSeconds = 1.8;  // real time

    // Shows the message, for kSeconds from now.
    void show();
    bool showing() const;

  private:
    Routine hideLater();
    RoutineHandle hiding_;
};

}  // namespace dj
