#pragma once

#include "engine/services/ReviewArt.h"

namespace dj {

// The desktop review service's sheet, drawn as a store's would be: a white
// bottom sheet with the app's icon and name, five stars, "Not now" and "Submit".
class ReviewSheet : public ReviewArt {
  public:
    void drawSheet(RenderBackend& target, const ReviewSheetView& view) override;
};

}  // namespace dj
