#pragma once

#include <string>

#include "engine/services/ReviewArt.h"

namespace dj {

class World;

// The sheet's texts, in the language in use.
struct ReviewSheetTexts {
    std::string rateApp, tellOthers, notNow, submit;

    static ReviewSheetTexts from(World& world);
};

// The desktop review service's sheet, drawn as a store's would be: a white
// bottom sheet with the app's icon and name, five stars, "Not now" and "Submit".
class ReviewSheet : public ReviewArt {
  public:
    ReviewSheetTexts texts;

    void drawSheet(RenderBackend& target, const ReviewSheetView& view) override;
};

}  // namespace dj
