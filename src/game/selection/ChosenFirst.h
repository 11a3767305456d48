#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace dj {

// On a carousel's content: the first time the row is shown, the chosen item
// (named by `chosen`) moves to the front of the children and the others
// follow in their order, each taking the place of the child that stood there,
// so that the row opens on the item being played rather than on the first.
class ChosenFirst : public Component {
  public:
    std::function<std::string()> chosen;

  protected:
    void onEnable() override;

  private:
    bool done_ = false;
};

}  // namespace dj
