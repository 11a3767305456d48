#pragma once

#include "engine/scene/Component.h"

namespace dj {

// On a carousel's scroll view: only the items of its row that the view shows,
// and those about to come in at either side, are active; the others are out
// of sight and cost nothing to draw. (The carousel and the endless scroll
// look at every item, shown or not.)
class RowCulling : public Component {
  public:
    float margin = 250.0f;  // canvas units beyond each side of the view

  protected:
    void onEnable() override { cull(); }
    void update() override { cull(); }

  private:
    void cull();
};

}  // namespace dj
