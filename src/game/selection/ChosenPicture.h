#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace dj {

// Draws `image` with the drawing `sprite` names when the scene starts: the
// picture of the character or the world being played, read from the
// progress record then.
class ChosenPicture : public Component {
  public:
    Ref<ui::Image> image;
    std::function<std::string()> sprite;

  protected:
    void start() override {
        if (!image || !sprite) return;
        if (std::string name = sprite(); !name.empty()) image->sprite = std::move(name);
    }
};

}  // namespace dj
