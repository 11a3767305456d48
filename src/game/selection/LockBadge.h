#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace dj {

// Shows `badge` (a lock) while `image` is drawn grey, the look of a locked
// item, so the lock goes with the grey the moment the item is bought.
class LockBadge : public Component {
  public:
    Ref<ui::Image> image;
    Ref<SceneObject> badge;

  protected:
    void onEnable() override { follow(); }
    void update() override { follow(); }

  private:
    void follow() {
        if (image && badge) badge->setActive(image->material == ui::ImageMaterial::Grayscale);
    }
};

}  // namespace dj
