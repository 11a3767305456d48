#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace dj {

class World;
class Camera;
class Component;
class SpriteRenderer;
class TextMesh;

// Draws a World through a RenderBackend, as seen by the camera tagged
// "MainCamera": every enabled SpriteRenderer and TextMesh of an active object in
// sortingOrder (ties keep the order of the objects), then the overlay, which is
// where the UI toolkit draws its canvases. Drawing sets the world's screen to the
// target's size; the world is drawn in the screen's play column, which the
// cameras' views fill, and the camera's border fills the window beside it. Sprites whose art is
// not ready at its size are prepared together before the frame is drawn, so
// the backend can make them side by side.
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

    // Where and how a sprite or a world text is drawn by `camera` in
    // `viewport` (target pixels, y down); false: nowhere (too small, unseen,
    // or for a sprite off the viewport).
    static bool placeSprite(const SpriteRenderer& sprite, const Camera& camera, const Rect& viewport,
                            PixelRect& rect, DrawStyle& style);
    // The same, for a sprite anywhere within `within` instead of the viewport.
    static bool placeSprite(const SpriteRenderer& sprite, const Camera& camera, const Rect& viewport,
                            const Rect& within, PixelRect& rect, DrawStyle& style);
    static bool placeText(const TextMesh& text, const Camera& camera, const Rect& viewport, TextStyle& style,
                          Vec2& anchor);

  private:
    struct Item {
        int order;
        const Component* component;  // of the two below, for the order among equals
        const SpriteRenderer* sprite;
        const TextMesh* text;
    };
    void drawText(const TextMesh& text, RenderBackend& target, const Camera& camera, const Rect& viewport);
    static void drawBorder(const Camera& camera, const Rect& viewport, RenderBackend& target);

    std::vector<Item> items_;
    std::vector<ArtSize> missing_;
    std::vector<ArtSize> soon_;
    int lastDrawCount_ = 0;
};

}  // namespace dj
