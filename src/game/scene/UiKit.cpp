/*
 * Builds the scene's UI elements in layers: place makes a positioned RectTransform, panel and
 * label put an Image or a Text on it, and icons, buttons and cards are put together from these.
 * Elements start out deaf to the pointer, since panel, icon and label turn raycastTarget off, and
 * a piece that must take presses turns it on again afterwards. Translated text gets its words at
 * once and a Translator beside them. pressedLookOnEveryButton works on the objects the world holds
 * when it is called, so it has to run after the buttons are made.
 */
#include "game/scene/UiKit.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Translator.h"
#include "game/core/TranslatorManager.h"
#include "game/hud/ButtonsInteraction.h"
#include "game/scene/SceneArt.h"

namespace dj::uikit {

using ui::RectTransform;

SceneObject& canvas(World& world, const char* name, int sortingOrder) {
    // Made only when the world has none, so that several canvases share one event system.
    if (!ui::EventSystem::current(world)) world.createObject("EventSystem").addComponent<ui::EventSystem>();
    SceneObject& root = world.createObject(name);
    root.addComponent<ui::Canvas>().sortingOrder = sortingOrder;
    return root;
}

RectTransform& place(World& world, const char* name, SceneObject* parent, Vec2 anchor, Vec2 pivot, Vec2 at,
                     Vec2 size) {
    RectTransform& rt = RectTransform::create(world, name, parent);
    // Both anchors are the same point, so the element does not stretch with its parent and
    // sizeDelta is its whole size.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

ui::Image& panel(RectTransform& rt, Color color, float radius) {
    auto& image = rt.sceneObject().addComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = radius;
    image.raycastTarget = false;
    return image;
}

ui::Image& icon(World& world, const char* name, SceneObject& parent, const char* sprite, Vec2 at, Vec2 size,
                Vec2 anchor) {
    auto& image =
        place(world, name, &parent, anchor, {0.5f, 0.5f}, at, size).sceneObject().addComponent<ui::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

ui::Text& label(RectTransform& rt, float size, Color color) {
    auto& text = rt.sceneObject().addComponent<ui::Text>();
    text.font = art::kTitleFont;
    text.fontSize = size;
    // The floor follows the size asked for: a label of 50 may shrink to 30.
    text.minFontSize = size * 0.6f;
    text.color = color;
    text.shadowOffset = {0.0f, -4.0f};
    text.shadowColor = art::kPalette.shadow;
    text.raycastTarget = false;
    return text;
}

SceneObject& toggleButton(World& world, SceneObject& parent, const Toggle& toggle, Vec2 at, Vec2 size,
                          Vec2 picture) {
    // Anchor and pivot are both the top right corner, so `at` is the offset from the parent's
    // corner to the button's own.
    RectTransform& rt = place(world, toggle.name, &parent, {1.0f, 1.0f}, {1.0f, 1.0f}, at, size);
    ui::Image& face = panel(rt, art::kPalette.panel, 40.0f);
    // panel turned this off. The face takes the press for the whole button, while the two pictures
    // on it stay deaf and cannot catch it instead.
    face.raycastTarget = true;
    rt.sceneObject().addComponent<ui::Button>();
    // The order of the two icon calls fixes the child indices, 0 for the first picture and 1 for
    // the second; swapping them would swap what a user of the toggle shows and hides.
    icon(world, toggle.first, rt.sceneObject(), toggle.firstSprite, {}, picture);
    icon(world, toggle.second, rt.sceneObject(), toggle.secondSprite, {}, picture)
        .sceneObject()
        .setActive(false);
    return rt.sceneObject();
}

ui::Image& veil(World& world, const char* name, SceneObject& parent, Color color) {
    RectTransform& rt = RectTransform::create(world, name, &parent);
    rt.stretch();
    rt.bleed = true;
    ui::Image& image = panel(rt, color, 0.0f);
    // Has to come after panel, which leaves the image open to presses going through.
    image.raycastTarget = true;
    return image;
}

SceneObject& card(World& world, const char* name, SceneObject& parent, Vec2 at, Vec2 size, Color face,
                  Color edge, float radius) {
    SceneObject& root = place(world, name, &parent, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size).sceneObject();
    // The edge is 12 larger than the card each way, so 6 stands out on every side; the shift of 10
    // makes that 16 at one end and leaves it 4 short at the other. Its radius grows by the same 6
    // to run parallel to the paper's corner. It is created before the paper, which lies over it.
    panel(place(world, "Edge", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -10.0f}, size + Vec2{12.0f, 12.0f}),
          edge, radius + 6.0f);
    RectTransform& paper = RectTransform::create(world, "Paper", &root);
    paper.stretch();
    panel(paper, face, radius).raycastTarget = true;
    return root;
}

ui::Button& button(World& world, const char* name, SceneObject& parent, Vec2 at, Vec2 size, Color face,
                   float radius, Vec2 anchor) {
    RectTransform& rt = place(world, name, &parent, anchor, {0.5f, 0.5f}, at, size);
    panel(rt, face, radius).raycastTarget = true;
    return rt.sceneObject().addComponent<ui::Button>();
}

ui::Text& translated(World& world, const char* name, SceneObject& parent, std::string_view textId, Vec2 at,
                     Vec2 size, float fontSize, Color color, const char* font) {
    RectTransform& rt = place(world, name, &parent, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
    ui::Text& text = label(rt, fontSize, color);
    // Replaces the title font that label has just set.
    text.font = font;
    translate(text, textId);
    return text;
}

void translate(ui::Text& text, std::string_view textId) {
    // The id is copied into a string for the Translator, which stays after the caller's view may
    // have gone. Each call adds a Translator, so call this once for a text.
    text.text = TranslatorManager::Text(text.world(), textId);
    text.sceneObject().addComponent<Translator>(std::string(textId));
}

void pressedLookOnEveryButton(World& world) {
    for (const auto& object : world.objects()) {
        auto* button = object->getComponent<ui::Button>();
        // Buttons that already have the component are passed over, so a later call, after more
        // buttons are made, changes only the new ones.
        if (!button || object->getComponent<ButtonsInteraction>()) continue;
        button->pressedScale = 1.0f;
        object->addComponent<ButtonsInteraction>();
    }
}

}  // namespace dj::uikit
