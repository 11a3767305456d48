#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace dj {

// On a child of a carousel's focus display: brings its picture (the image on
// its child 0) to life, in real time so that it moves while the game waits.
// Each time it comes into focus it hops in; then it breathes and, given a
// blink drawing, blinks now and then. When its picture stops being grey while
// it is in focus (the item was just bought) it jumps for joy and `burst`
// shows for a moment (a drawing behind the focus display, which the
// display's children share). The picture scales about its own pivot: put
// that at its feet.
class FocusPose : public Component {
  public:
    std::string idle;      // the picture's drawing at rest; empty: whatever it has
    std::string blink;     // eyes shut; empty: no blinking
    std::string jump;      // in the air; empty: it hops as it is
    bool breathes = true;  // at rest, a character breathes; a world's card keeps still
    Ref<SceneObject> burst;

    static constexpr float kHop = 0.35f;    // seconds of the hop into focus
    static constexpr float kCheer = 0.6f;   // seconds of the jump after a buy
    static constexpr float kBreath = 1.8f;  // seconds of one breath
    static constexpr float kBlinkEvery = 3.1f;
    static constexpr float kBlinkFor = 0.14f;

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    ui::Image* picture() const;
    void pose();

    float time_ = 0.0f;      // since it came into focus
    float cheerAt_ = -1.0f;  // when the last buy showed; < 0: none
    bool wasGrey_ = false;
};

}  // namespace dj
