#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace dj {

class World;
class Camera;
class SpriteRenderer;
class TextMesh;

// Draws a World through a RenderBackend, as seen by the camera tagged
// "MainCamera": every enabled SpriteRenderer and TextMesh of an active object in
// sortingOrder (ties keep the order of the objects), then the overlay, which is
// where the UI toolkit draws its canvases. Drawing sets the world's screen to the
// target's size, so the cameras' views fill the target.
class SceneRenderer {
  public:
    // Draws one frame's content. The caller brackets it with
    //     target.beginFrame(SceneRenderer::clearColor(world)) ... target.endFrame()
    // so the camera's background is the clear, not a second full-screen fill.
    void draw(World& world, RenderBackend& target);
    // The main camera's background, or black without a camera.
    static Color clearColor(World& world);

    // Called after the world, with the same target.
    std::function<void(World&, RenderBackend&)> drawOverlay;

    static Camera* mainCamera(World& world);

    // Number of drawings (sprites and texts) in the last draw, after culling.
    int lastDrawCount() const { return lastDrawCount_; }

  private:
    struct Item {
        int order;
        const SpriteRenderer* sprite;
        const TextMesh* text;
    };
    void drawSprite(const SpriteRenderer& sprite, RenderBackend& target, const Camera& camera,
                    Vec2 targetSize, float pixelsPerUnit);
    void drawText(const TextMesh& text, RenderBackend& target, const Camera& camera, Vec2 targetSize,
                  float pixelsPerUnit);

    std::vector<Item> items_;
    int lastDrawCount_ = 0;
};

}  // namespace dj
