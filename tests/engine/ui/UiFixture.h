#pragma once

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace dj::ui::testing {

// A world with an EventSystem and a window of the reference size, so canvas
// units are window pixels with y flipped. Pointer helpers take canvas points.
class UiFixture : public dj::testing::EngineFixture {
  protected:
    UiFixture() {
        world.screen().setSize({1080.0f, 1920.0f});
        world.createObject("EventSystem").addComponent<EventSystem>();
    }

    SceneObject& makeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        SceneObject& root = world.createObject(name);
        root.addComponent<RectTransform>();
        root.addComponent<Canvas>().sortingOrder = sortingOrder;
        return root;
    }
    // An element with an Image, its centre at `centre` of its parent's bottom left corner.
    SceneObject& makeImage(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
        RectTransform& rt = RectTransform::create(world, name, &parent);
        rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        rt.sceneObject().addComponent<Image>();
        return rt.sceneObject();
    }

    // Pointer actions at canvas points, each followed by one frame.
    void pressAt(Vec2 canvas) {
        world.input().press(toWindow(canvas));
        step();
    }
    void moveTo(Vec2 canvas) {
        world.input().move(toWindow(canvas));
        step();
    }
    void releaseAt(Vec2 canvas) {
        world.input().move(toWindow(canvas));
        world.input().release();
        step();
    }
    void tapAt(Vec2 canvas) {
        tap(toWindow(canvas));
        step();
    }
    Vec2 toWindow(Vec2 canvas) const { return CanvasSpace::fit(world.screen().size()).toScreen(canvas); }
};

}  // namespace dj::ui::testing
