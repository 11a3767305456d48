#pragma once

#include "UiFixture.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace dj::ui::testing {

// A scroll view 1000 units wide centred on the canvas (x 40..1040), its
// content a row 3000 wide whose left edge starts on the viewport's left edge.
class ScrollFixture : public UiFixture {
  protected:
    ScrollFixture() {
        SceneObject& hud = makeCanvas();
        SceneObject& view = makeImage(hud, "Scroll", {540, 960}, {1000, 400});
        view.addComponent<RectMask>();
        RectTransform& row = RectTransform::create(world, "Content", &view);
        row.anchorMin = row.anchorMax = {0.0f, 0.5f};
        row.pivot = {0.0f, 0.5f};
        row.sizeDelta = {3000.0f, 400.0f};
        scroll = &view.addComponent<ScrollRect>();
        scroll->content = &row;
        content = &row;
    }

    // Drags from `from` by `dx` canvas units in `frames` even steps, then holds.
    void drag(Vec2 from, float dx, int frames) {
        pressAt(from);
        for (int i = 1; i <= frames; ++i) moveTo(from + Vec2{dx * static_cast<float>(i) / frames, 0.0f});
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    const Vec2 inside{540, 960};
};

}  // namespace dj::ui::testing
