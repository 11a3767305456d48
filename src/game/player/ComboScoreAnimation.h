#pragma once

#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace dj {

// A floating text: it drifts to the right every frame and fades its text in or
// out, then goes away after `durationSec`.
class ComboScoreAnimation : public Component {
  public:
    float timeOutSec = 0.0f;
    float durationSec = 3.0f;
    bool triggerOnStart = true;
    bool fadeAway = false;
    bool goRight = true;
    Ref<TextMesh> textMesh;
    Vec2 moveRight;

    Routine FadeImage(bool fadeOut);

  protected:
    void start() override;
    void update() override;

  private:
    void setOpacity(float alpha);
};

}  // namespace dj
