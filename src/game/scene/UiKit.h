#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dj {
class World;
class SceneObject;
}  // namespace dj

// The pieces the scene's canvases are built from, on the 1080 x 1920
// reference canvas, in the scene's style (SceneArt.h).
namespace dj::uikit {

// A canvas root object drawn at `sortingOrder` (DrawOrder.h), and the UI
// event system if the scene has none yet.
SceneObject& canvas(World& world, const char* name, int sortingOrder);

// A new element whose pivot sits `at` from the point `anchor` of its parent.
ui::RectTransform& place(World& world, const char* name, SceneObject* parent, Vec2 anchor, Vec2 pivot,
                         Vec2 at, Vec2 size);
// A flat rounded panel on the element, which takes no pointer presses.
ui::Image& panel(ui::RectTransform& rt, Color color, float radius);
// A picture of `size` centred `at` from its parent's point `anchor`.
ui::Image& icon(World& world, const char* name, SceneObject& parent, const char* sprite, Vec2 at, Vec2 size,
                Vec2 anchor = {0.5f, 0.5f});
// A label of the title font with a drop shadow; it shrinks to fit, down to 60%.
ui::Text& label(ui::RectTransform& rt, float size, Color color);
// A round button with two pictures, its children 0 and 1, of which the second
// starts hidden.
struct Toggle {
    const char* name;
    const char* first;
    const char* firstSprite;
    const char* second;
    const char* secondSprite;
};
// The button of `size` at `at` from its parent's top right corner, its
// pictures of `picture` size in its middle.
SceneObject& toggleButton(World& world, SceneObject& parent, const Toggle& toggle, Vec2 at, Vec2 size,
                          Vec2 picture);

// A full-screen layer over its parent that takes every press on it, so that
// nothing behind it is pressed.
ui::Image& veil(World& world, const char* name, SceneObject& parent, Color color);
// A rounded card centred `at` from its parent's middle: a soft edge under a
// paper face.
SceneObject& card(World& world, const char* name, SceneObject& parent, Vec2 at, Vec2 size, Color face,
                  Color edge, float radius);
// A flat button of `size` centred `at` from its parent's point `anchor`: a
// rounded face that takes the presses.
ui::Button& button(World& world, const char* name, SceneObject& parent, Vec2 at, Vec2 size, Color face,
                   float radius, Vec2 anchor = {0.5f, 0.5f});
// Gives `text` the translation of `textId` now, for the first frame it is
// drawn in, and a Translator that sets it again when it starts.
void translate(ui::Text& text, std::string_view textId);
// A label of `font` whose text is the translation of `textId`, centred `at`
// from its parent's middle; it shrinks to fit, down to 60%.
ui::Text& translated(World& world, const char* name, SceneObject& parent, std::string_view textId, Vec2 at,
                     Vec2 size, float fontSize, Color color, const char* font = "title");
// Gives every button of the scene the pressed look of ButtonsInteraction (in
// place of the button's own shrink).
void pressedLookOnEveryButton(World& world);

}  // namespace dj::uikit
