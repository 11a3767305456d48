#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace dj {
class World;
class SceneObject;
}  // namespace dj

namespace dj::ui {

// What a frame shows of the UI and of the world's labels, for tests and
// tools that check a layout: every visible text and control of the canvases
// and every visible world text, in screen pixels from the top left.
struct UiTreeElement {
    enum class Kind { Text, Button, Image, Panel };
    const SceneObject* object = nullptr;
    std::string name;
    Kind kind = Kind::Panel;
    std::optional<std::string> text;  // texts only: as drawn, lines joined by '\n'
    PixelRect rect;                   // a text's: the block its glyphs fill
    std::optional<float> fontPx;      // texts only: the em height drawn
    bool interactive = false;         // a button that takes presses now
    bool world = false;               // a world text, not on a canvas
};

struct UiTree {
    Vec2 screen;
    PixelRect column;    // the play column: the world's view and the canvases
    PixelRect safeArea;  // the column less the safe insets, where controls keep
    std::optional<PixelRect> player;
    std::vector<UiTreeElement> elements;  // back to front: the UI's over the world's
};

// The tree of the world's current frame, texts measured by `measurer` as the
// renderer draws them. `player`, if given, is the drawing whose sprites (its
// own and its children's) make the player's rectangle. Elements clipped away
// by a mask are left out, and those partly clipped are cut to what shows.
UiTree collectUiTree(World& world, RenderBackend& measurer, const SceneObject* player = nullptr);

// The rectangle the main camera draws the sprites of `object` and of the
// objects below it in, in screen pixels; none if none of them shows.
std::optional<PixelRect> drawnRect(World& world, const SceneObject& object);

// {"screen": [w, h], "column": [x, y, w, h], "safeArea": [x, y, w, h],
// "player": [x, y, w, h] or null, "elements": [{"name", "kind", "text",
// "rect", "fontPx", "interactive", "world"}, ...]}
std::string toJson(const UiTree& tree);

const char* kindName(UiTreeElement::Kind kind);

}  // namespace dj::ui
