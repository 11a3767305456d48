/*
 * Builds the gallery's interface in code: small helpers place an element by its corner and add a
 * text, image or button to it, and the main builder stacks them by fixed coordinates on one panel.
 * The canvas also carries a component that is handed one button and the scroll view during the
 * build. When it starts, it sends them pointer events directly, so that the scene shows a press
 * and a drag without a user. Sounds come from the shared gallery set.
 */
#include "devscenes/GalleryUi.h"

#include <string>

#include "devscenes/GallerySounds.h"
#include "engine/audio/AudioSource.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace dj {

namespace {

using ui::RectTransform;

constexpr Color kInk = Color::rgb(0xfff3d6);
constexpr Color kShade = Color::rgb(0x1b1840, 0.6f);

// An element of `size` whose bottom-left corner sits at `at` in its parent.
RectTransform& box(World& world, const char* name, SceneObject* parent, Vec2 at, Vec2 size) {
    RectTransform& rt = RectTransform::create(world, name, parent);
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the full
    // size; with the pivot in the same corner, anchoredPosition is the offset of the element's own
    // bottom-left corner.
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.pivot = {0.0f, 0.0f};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

ui::Text& label(World& world, const char* name, SceneObject* parent, Vec2 at, Vec2 size, std::string text,
                const char* font, float fontSize, TextAlign align = TextAlign::Left) {
    auto& t = box(world, name, parent, at, size).sceneObject().addComponent<ui::Text>();
    t.text = std::move(text);
    t.font = font;
    t.fontSize = fontSize;
    // The lower limit follows the requested size: a caption of 60 gets 36.
    t.minFontSize = fontSize * 0.6f;
    t.alignment = align;
    t.color = kInk;
    // Labels stay out of pointer hits. A button's caption covers its whole face and would
    // otherwise lie between the pointer and the button.
    t.raycastTarget = false;
    return t;
}

ui::Image& panel(World& world, const char* name, SceneObject* parent, Vec2 at, Vec2 size, Color color,
                 float radius) {
    auto& image = box(world, name, parent, at, size).sceneObject().addComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

ui::Button& button(World& world, const char* name, SceneObject* parent, Vec2 at, const char* caption) {
    ui::Image& face = panel(world, name, parent, at, {400, 130}, Color::rgb(0x54d17a), 44);
    auto& b = face.sceneObject().addComponent<ui::Button>();
    auto& sound = face.sceneObject().addComponent<AudioSource>();
    // The listener keeps a reference to the AudioSource, which sits on the same object as the
    // button that owns the listener. Moving the source to another object would require that object
    // to live as long as the button.
    b.onClick.addListener([&sound] { sound.playOneShot(GallerySounds::get().pop); });
    ui::Text& text = label(world, "Caption", &face.sceneObject(), {0, 0}, {400, 130}, caption, "title", 60,
                           TextAlign::Center);
    text.color = Color::rgb(0xffffff);
    text.outline = 3;
    text.outlineColor = Color::rgb(0x2a7a45);
    return b;
}

// Holds the pose the gallery is shown in: one button held down under the
// pointer and the scroll view part-way through a drag to the left.
class GalleryPose : public Component {
  public:
    // Both are filled in after this component has been added, and must be set before start runs,
    // since start reads them only once. Either may stay empty; its part of the pose is then left
    // out.
    Ref<ui::Button> pressed;
    Ref<ui::ScrollRect> scroll;

  protected:
    void start() override {
        if (pressed) {
            // The pointer is moved onto the button first, so that the input's position agrees with
            // the press. No release follows here, which leaves the button in its pressed look.
            world().input().move(RectTransform::of(pressed->sceneObject()).screenRect().center());
            pressed->onPointerDown({});
        }
        if (scroll) {
            const PixelRect view = RectTransform::of(scroll->sceneObject()).screenRect();
            ui::PointerEventData drag;
            drag.pressPosition = view.center();
            // The drag runs from the centre to 27% of the view's width further left: for a view
            // 940 wide on screen, about 254. The begin call must come before the drag call, and no
            // end is sent, so the view stays held.
            drag.position = {view.center().x - view.w * 0.27f, view.center().y};
            drag.dragging = true;
            scroll->onBeginDrag(drag);
            scroll->onDrag(drag);
        }
    }
};

void scrollView(World& world, SceneObject* parent, GalleryPose& pose) {
    RectTransform& view = box(world, "Scroll View", parent, {30, 30}, {940, 200});
    view.sceneObject().addComponent<ui::Image>().color = Color::rgb(0x0f0d2a, 0.5f);
    view.sceneObject().addComponent<ui::RectMask>();
    auto& scroll = view.sceneObject().addComponent<ui::ScrollRect>();
    // Ten cards at a pitch of 190 plus a margin of 20 give 1920, against a view of 940. The last
    // card starts at 1730 and ends at 1900, leaving the same margin of 20 on the right. A change
    // in the number of cards must be made here and in the loop.
    RectTransform& content = box(world, "Content", &view.sceneObject(), {0, 0}, {10 * 190.0f + 20, 200});
    scroll.content = content;
    const Color colors[] = {Color::rgb(0xff6b6b), Color::rgb(0xffb347), Color::rgb(0xffe066),
                            Color::rgb(0x54d17a), Color::rgb(0x4fd1c5), Color::rgb(0x4f8cff),
                            Color::rgb(0x9f7aea), Color::rgb(0xf687b3)};
    // There are eight colours for ten cards, so cards 9 and 10 repeat the first two.
    for (int i = 0; i < 10; ++i) {
        ui::Image& card = panel(world, "Card", &content.sceneObject(), {20.0f + 190.0f * i, 15}, {170, 170},
                                colors[i % 8], 30);
        // Cards and their stars, like the labels, are no pointer targets, so a drag begun over
        // them can reach the scroll view's own image.
        card.raycastTarget = false;
        auto& star = box(world, "Star", &card.sceneObject(), {35, 50}, {100, 100})
                         .sceneObject()
                         .addComponent<ui::Image>();
        star.sprite = "gallery/star";
        star.raycastTarget = false;
        ui::Text& number = label(world, "Number", &card.sceneObject(), {0, 2}, {170, 52},
                                 std::to_string(i + 1), "title", 40, TextAlign::Center);
        number.color = Color::rgb(0x1b1840);
    }
    pose.scroll = scroll;
}

}  // namespace

void buildGalleryUi(World& world) {
    world.createObject("EventSystem").addComponent<ui::EventSystem>();
    auto& music = world.createObject("Theme").addComponent<AudioSource>();
    // Asking for the theme here also makes the pop, so unless the sounds were made earlier the
    // synthesis happens during the build and not at the first click.
    music.clip = GallerySounds::get().theme;
    music.loop = true;
    music.playOnAwake = true;
    SceneObject& root = world.createObject("Canvas");
    root.addComponent<ui::Canvas>();
    auto& pose = root.addComponent<GalleryPose>();

    RectTransform& top = RectTransform::create(world, "Title", &root);
    // Anchored along the whole top edge, the title takes its width from the canvas: a sizeDelta of
    // -80 leaves 40 free on each side. Vertically the anchors coincide, so 150 is its height, and
    // the top pivot puts it 40 below the edge.
    top.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    top.pivot = {0.5f, 1.0f};
    top.anchoredPosition = {0, -40};
    top.sizeDelta = {-80, 150};
    auto& title = top.sceneObject().addComponent<ui::Text>();
    title.text = "Gallery";
    title.font = "title";
    title.fontSize = 110;
    title.color = kInk;
    title.shadowOffset = {0, -6};
    title.raycastTarget = false;

    // Everything else sits on a panel over the lower half of the screen.
    ui::Image& back = panel(world, "Panel", &root, {40, 40}, {1000, 950}, kShade, 40);
    back.raycastTarget = false;
    // Positions from here on count from the panel's bottom-left corner, not the screen's.
    SceneObject* p = &back.sceneObject();

    label(world, "Title Font", p, {40, 840}, {920, 90}, "Title font: Comfortaa", "title", 62);
    label(world, "Body Font", p, {40, 765}, {920, 70}, "Body font: Noto Sans, for all the rest", "body", 44);
    label(world, "Scripts", p, {40, 700}, {920, 60}, "Кириллица · Ελληνικά · Ünïcødé", "body", 40);

    button(world, "Button Normal", p, {60, 510}, "Play");
    label(world, "Normal Caption", p, {60, 460}, {400, 45}, "normal", "body", 32, TextAlign::Center);
    pose.pressed = &button(world, "Button Pressed", p, {540, 510}, "Play");
    label(world, "Pressed Caption", p, {540, 460}, {400, 45}, "pressed", "body", 32, TextAlign::Center);

    // Each caption is centred under its picture: 170 + 150 / 2 and 105 + 280 / 2 are both 245, and
    // for the locked one both sums give 725. Move a picture and its caption together.
    auto& open = box(world, "Unlocked", p, {170, 295}, {150, 150}).sceneObject().addComponent<ui::Image>();
    open.sprite = "gallery/critter";
    auto& locked = box(world, "Locked", p, {650, 295}, {150, 150}).sceneObject().addComponent<ui::Image>();
    locked.sprite = "gallery/critter";
    locked.material = ui::ImageMaterial::Grayscale;
    label(world, "Unlocked Caption", p, {105, 245}, {280, 40}, "unlocked", "body", 30, TextAlign::Center);
    label(world, "Locked Caption", p, {585, 245}, {280, 40}, "locked", "body", 30, TextAlign::Center);

    scrollView(world, p, pose);
}

}  // namespace dj
