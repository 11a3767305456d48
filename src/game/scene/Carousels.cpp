#include "game/scene/Carousels.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/EndlessScroll.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "game/art/GameSounds.h"
#include "game/core/DrawOrder.h"
#include "game/core/SavedProgress.h"
#include "game/core/TranslationKeys.h"
#include "game/core/Translator.h"
#include "game/hud/ButtonsInteraction.h"
#include "game/player/DefeatManager.h"
#include "game/scene/Catalogue.h"
#include "game/scene/SceneArt.h"
#include "game/scene/UiKit.h"
#include "game/selection/CharacterManager.h"
#include "game/selection/ChosenFirst.h"
#include "game/selection/ChosenPicture.h"
#include "game/selection/FocusPose.h"
#include "game/selection/LevelManager.h"
#include "game/selection/LevelSelector.h"
#include "game/selection/LockBadge.h"
#include "game/selection/RowCulling.h"
#include "game/selection/RowGlide.h"
#include "game/selection/StarTally.h"

namespace dj {

namespace {

using ui::RectTransform;
using uikit::label;
using uikit::panel;
using uikit::place;
constexpr const art::CarouselArt& kArt = art::kCarousel;
constexpr const art::CarouselPalette& kColors = art::kCarouselColors;

// Where things sit, in reference canvas units from the middle of the screen
// (the top bar from its top edge). The bottom 155 units are the ad banner's,
// which the carousels' buttons hide; the buy-or-play button keeps clear of it
// anyway.
constexpr float kTop = -48.0f;
constexpr float kSide = 40.0f;
constexpr Vec2 kBackButton{124.0f, 124.0f};
constexpr Vec2 kStarsPanel{250.0f, 112.0f};
constexpr float kFocusY = 330.0f;
constexpr Vec2 kSpotlight{980.0f, 980.0f};
constexpr Vec2 kCountPill{260.0f, 84.0f};
constexpr float kRowY = -330.0f;
constexpr float kRowHeight = 300.0f;
constexpr float kOwnedY = -506.0f;  // between the row and the buy-or-play button
constexpr float kButtonY = -630.0f;
constexpr Vec2 kButton{620.0f, 172.0f};

// The two kinds of screen differ in the shapes of their items.
struct Shape {
    Vec2 item;        // a row item's card
    Vec2 picture;     // its picture on the card
    float spacing;    // between the centres of neighbouring items
    Vec2 focus;       // the picture in focus
    float focusFeet;  // the bottom of the picture in focus, from kFocusY
    float nameY;      // the name of the item in focus, from kFocusY
    float countY;     // the centred item's place in the catalogue
};
// A character stands on a stage, its name under the stage.
constexpr Shape kCharacterShape{{200.0f, 230.0f}, {184.0f, 184.0f}, 232.0f, {560.0f, 560.0f},
                                -190.0f,          -356.0f,          -132.0f};
constexpr Shape kLevelShape{{172.0f, 230.0f}, {156.0f, 208.0f}, 204.0f, {465.0f, 620.0f},
                            -280.0f,          -328.0f,          -90.0f};

// One item of a carousel: its name, its picture, and for a character the
// drawings of its looks.
struct Item {
    std::string name;
    std::string picture;
    std::string blink;
    std::string jump;
    std::string title;  // a translation key; empty: none
};

std::vector<Item> characterItems() {
    std::vector<Item> items;
    for (std::size_t i = 0; i < characters().size(); ++i) {
        const CharacterEntry& c = characters()[i];
        const std::string title =
            i < textid::CharacterNames.size() ? std::string(textid::CharacterNames[i]) : "";
        items.push_back({c.name, c.idle, c.blink, c.jump, title});
    }
    return items;
}

std::vector<Item> levelItems() {
    std::vector<Item> items;
    for (std::size_t i = 0; i < levelWorlds().size(); ++i) {
        const LevelWorld& w = levelWorlds()[i];
        const std::string title = i < textid::LevelNames.size() ? std::string(textid::LevelNames[i]) : "";
        items.push_back({w.name, w.card, {}, {}, title});
    }
    return items;
}

// The entry of `list` that the saved name `chosen` picks, or the first.
template <class T>
const T& chosenEntry(const std::vector<T>& list, const std::string& chosen) {
    const int k = LevelSelector::GetTrailingIndex(chosen);
    return k >= 0 && static_cast<std::size_t>(k) < list.size() ? list[static_cast<std::size_t>(k)]
                                                               : list.front();
}

std::string chosenCharacterName() {
    const GameProgressData* p = progressRecord();
    return p ? p->currentCharacter.str() : std::string();
}

std::string chosenLevelName() {
    const GameProgressData* p = progressRecord();
    return p ? p->currentLevel.str() : std::string();
}

ui::Text& translated(RectTransform& rt, std::string_view textId, float size, Color color) {
    ui::Text& text = label(rt, size, color);
    rt.sceneObject().addComponent<Translator>(std::string(textId));
    return text;
}

ui::Image& picture(World& world, const char* name, SceneObject& parent, const std::string& sprite, Vec2 at,
                   Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    RectTransform& rt = place(world, name, &parent, {0.5f, 0.5f}, pivot, at, size);
    auto& image = rt.sceneObject().addComponent<ui::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// A button with the pressed look: it shrinks under the finger.
ui::Button& pressable(SceneObject& object) {
    auto& button = object.addComponent<ui::Button>();
    button.pressedScale = 1.0f;  // ButtonsInteraction shrinks it instead
    object.addComponent<ButtonsInteraction>();
    return button;
}

// ---------------------------------------------------------------- the screen's parts

// Along the top: the back button at the left, the title, the star total at
// the right, counting down as stars are spent.
ui::Button& topBar(World& world, SceneObject& screen, std::string_view title) {
    RectTransform& back =
        place(world, "Back", &screen, {0.0f, 1.0f}, {0.0f, 1.0f}, {kSide, kTop}, kBackButton);
    panel(back, kColors.panel, 40.0f).raycastTarget = true;
    ui::Button& button = pressable(back.sceneObject());
    uikit::icon(world, "Arrow", back.sceneObject(), kArt.back, {}, {72.0f, 72.0f});

    RectTransform& heading =
        place(world, "Title", &screen, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, kTop - 12.0f}, {460.0f, 100.0f});
    translated(heading, title, 62.0f, kColors.ink).shadowOffset = {0.0f, -5.0f};

    RectTransform& stars =
        place(world, "Stars", &screen, {1.0f, 1.0f}, {1.0f, 1.0f}, {-kSide, kTop}, kStarsPanel);
    panel(stars, kColors.panel, 56.0f);
    uikit::icon(world, "StarIcon", stars.sceneObject(), art::kHud.star, {64.0f, 2.0f}, {88.0f, 88.0f},
                {0.0f, 0.5f});
    RectTransform& count = place(world, "Count", &stars.sceneObject(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                 {116.0f, 0.0f}, {120.0f, 92.0f});
    ui::Text& number = label(count, 62.0f, kColors.ink);
    number.alignment = TextAlign::Left;
    number.minFontSize = 18.0f;
    number.wrap = false;
    stars.sceneObject().addComponent<StarTally>().label = number;
    return button;
}

// The centred item's place in the catalogue ("7/30"), in a pill under the
// focus: it follows the row whatever moves it.
ui::Text& placeCount(World& world, SceneObject& screen, const Shape& shape) {
    RectTransform& pill =
        place(world, "Place", &screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, shape.countY}, kCountPill);
    panel(pill, kColors.panel, kCountPill.y * 0.5f);
    RectTransform& text = place(world, "Count", &pill.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 2.0f},
                                kCountPill - Vec2{24.0f, 8.0f});
    ui::Text& count = label(text, 56.0f, kColors.ink);
    count.wrap = false;
    return count;
}

// Keeps a caption and the number after it centred together on their line,
// however long the caption is in its language: the caption's right edge and
// the number's left edge meet `gap` apart, the two texts' widths as the
// estimate measures them.
class CentredPair : public Component {
  public:
    Ref<ui::Text> caption;
    Ref<ui::Text> number;
    float gap = 12.0f;

  protected:
    void update() override {
        if (!caption || !number) return;
        const float left = caption->preferredSize().x;
        const float right = number->preferredSize().x;
        const float start = -(left + gap + right) * 0.5f;
        RectTransform::of(caption->sceneObject()).anchoredPosition.x = start + left;
        RectTransform::of(number->sceneObject()).anchoredPosition.x = start + left + gap;
    }
};

// The count of items owned under the row, after its caption: "Unlocked: 1/30".
ui::Text& ownedCount(World& world, SceneObject& screen) {
    RectTransform& line =
        place(world, "Owned", &screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kOwnedY}, {900.0f, 56.0f});
    RectTransform& caption =
        place(world, "Caption", &line.sceneObject(), {0.5f, 0.5f}, {1.0f, 0.5f}, {}, {440.0f, 56.0f});
    ui::Text& words = translated(caption, textid::Owned, 40.0f, kColors.ink);
    words.alignment = TextAlign::Right;
    words.wrap = false;
    words.color.a = 0.8f;
    RectTransform& number =
        place(world, "Count", &line.sceneObject(), {0.5f, 0.5f}, {0.0f, 0.5f}, {}, {160.0f, 56.0f});
    ui::Text& count = label(number, 40.0f, kColors.ink);
    count.alignment = TextAlign::Left;
    count.wrap = false;
    auto& pair = line.sceneObject().addComponent<CentredPair>();
    pair.caption = words;
    pair.number = count;
    return count;
}

// A lock in the corner of a picture, shown while the picture is grey.
void lockOn(World& world, SceneObject& holder, ui::Image& image, Vec2 at, float size) {
    ui::Image& lock = picture(world, "Lock", holder, kArt.lock, at, {size, size});
    auto& badge = holder.addComponent<LockBadge>();
    badge.image = image;
    badge.badge = &lock.sceneObject();
}

// The focus display: one child per item, named as the item, its picture on
// child 0; only the centred item's child is ever shown.
SceneObject& focusDisplay(World& world, SceneObject& screen, const std::vector<Item>& items,
                          const Shape& shape, bool characters) {
    picture(world, "Spotlight", screen, kArt.spotlight, {0.0f, kFocusY + 40.0f}, kSpotlight);
    if (characters) {
        // The character stands on the start platform of the world it plays in.
        ui::Image& stage = picture(world, "Stage", screen, levelWorlds().front().startPlatform,
                                   {0.0f, kFocusY + shape.focusFeet - 44.0f}, {440.0f, 135.0f});
        auto& chosen = stage.sceneObject().addComponent<ChosenPicture>();
        chosen.image = stage;
        chosen.sprite = [] { return chosenEntry(levelWorlds(), chosenLevelName()).startPlatform; };
    }
    // Behind whichever item is in focus when it is bought.
    ui::Image& burst = picture(world, "Burst", screen, kArt.burst,
                               {0.0f, kFocusY + shape.focusFeet + shape.focus.y * 0.5f}, shape.focus * 1.35f);
    burst.sceneObject().setActive(false);

    RectTransform& focus =
        place(world, "Focus", &screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kFocusY}, {1000.0f, 700.0f});
    for (const Item& item : items) {
        SceneObject& child = place(world, item.name.c_str(), &focus.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {}, {1000.0f, 700.0f})
                                 .sceneObject();
        ui::Image& image = picture(world, "Picture", child, item.picture, {0.0f, shape.focusFeet},
                                   shape.focus, {0.5f, 0.0f});
        const Vec2 corner{shape.focus.x * 0.5f - 40.0f, shape.focusFeet + 70.0f};
        lockOn(world, child, image, corner, 130.0f);
        auto& pose = child.addComponent<FocusPose>();
        pose.idle = characters ? item.picture : std::string();
        pose.blink = item.blink;
        pose.jump = item.jump;
        pose.breathes = characters;
        pose.burst = &burst.sceneObject();
        if (!item.title.empty()) {
            RectTransform& name = place(world, "Name", &child, {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0.0f, shape.nameY}, {700.0f, 80.0f});
            translated(name, item.title, 60.0f, kColors.ink);
        }
        child.setActive(false);
    }
    return focus.sceneObject();
}

// The row: a scroll view that wraps around, follows the finger, coasts and
// settles with an item in the middle, over a frame that marks the middle. A
// tap on an item brings it to the middle. Hidden until the carousel first
// shows it; it opens on the item being played.
ui::ScrollRect& row(World& world, SceneObject& screen, const std::vector<Item>& items, const Shape& shape,
                    std::string (*chosen)()) {
    RectTransform& frame = place(world, "Middle", &screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kRowY},
                                 shape.item + Vec2{20.0f, 20.0f});
    panel(frame, kColors.gold, 44.0f);
    RectTransform& inner = place(world, "Inside", &frame.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                 shape.item + Vec2{8.0f, 8.0f});
    panel(inner, kColors.frameInside, 40.0f);

    const float half = ui::CanvasSpace::kReference.x * 0.5f;
    RectTransform& view =
        place(world, "Row", &screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kRowY}, {2.0f * half, kRowHeight});
    auto& catcher = view.sceneObject().addComponent<ui::Image>();
    catcher.color = Color::rgb(0x000000, 0.0f);  // takes the finger between the items
    view.sceneObject().addComponent<ui::RectMask>();
    auto& endless = view.sceneObject().addComponent<ui::EndlessScroll>();
    endless.spacing = shape.spacing;
    endless.snap = true;
    endless.snapSpeed = 240.0f;
    endless.snapTime = 0.12f;
    auto& scroll = view.sceneObject().addComponent<ui::ScrollRect>();
    scroll.movementType = ui::ScrollRect::Movement::Unrestricted;
    view.sceneObject().addComponent<RowCulling>().margin = shape.spacing;

    // At normalized position 0 the first item stands in the middle of the view.
    const float width = 2.0f * half + static_cast<float>(items.size() - 1) * shape.spacing;
    RectTransform& content =
        place(world, "Content", &view.sceneObject(), {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {width, kRowHeight});
    scroll.content = content;
    content.sceneObject().addComponent<ChosenFirst>().chosen = chosen;
    const Ref<ui::ScrollRect> scrollRef(scroll);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        RectTransform& card =
            place(world, item.name.c_str(), &content.sceneObject(), {0.0f, 0.5f}, {0.5f, 0.5f},
                  {half + static_cast<float>(i) * shape.spacing, 0.0f}, shape.item);
        panel(card, kColors.card, 36.0f).raycastTarget = true;
        ui::Image& image =
            picture(world, "Picture", card.sceneObject(), item.picture, {0.0f, 6.0f}, shape.picture);
        lockOn(world, card.sceneObject(), image, {shape.item.x * 0.5f - 30.0f, -shape.item.y * 0.5f + 34.0f},
               58.0f);
        auto& tap = card.sceneObject().addComponent<ui::Button>();
        const Ref<SceneObject> itemRef(card.sceneObject());
        tap.onClick.addListener([scrollRef, itemRef] {
            if (scrollRef && itemRef) glideToCentre(*scrollRef, *itemRef);
        });
    }
    view.sceneObject().setActive(false);
    return scroll;
}

// The buy-or-play button: child 0 the play face, child 1 the buy face with
// the price. The carousel shows one of them.
ui::Button& buyOrPlay(World& world, SceneObject& screen) {
    RectTransform& rt =
        place(world, "BuyPlay", &screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kButtonY}, kButton);
    ui::Button& button = pressable(rt.sceneObject());

    RectTransform& play = place(world, "Play", &rt.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kButton);
    panel(play, kColors.play, kButton.y * 0.5f).raycastTarget = true;
    uikit::icon(world, "PlayIcon", play.sceneObject(), art::kHud.play, {-200.0f, 0.0f}, {84.0f, 84.0f});
    RectTransform& playText = place(world, "Text", &play.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {40.0f, 4.0f}, {440.0f, 110.0f});
    translated(playText, textid::Play, 72.0f, kColors.ink).shadowOffset = {0.0f, -5.0f};

    RectTransform& buy = place(world, "Buy", &rt.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kButton);
    panel(buy, kColors.buy, kButton.y * 0.5f).raycastTarget = true;
    RectTransform& buyText =
        place(world, "Text", &buy.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 36.0f}, {440.0f, 70.0f});
    ui::Text& unlock = translated(buyText, textid::Unlock, 52.0f, kColors.buyInk);
    unlock.shadowOffset = {};
    uikit::icon(world, "StarIcon", buy.sceneObject(), art::kHud.star, {-40.0f, -34.0f}, {70.0f, 70.0f});
    RectTransform& price = place(world, "Price", &buy.sceneObject(), {0.5f, 0.5f}, {0.0f, 0.5f},
                                 {2.0f, -32.0f}, {160.0f, 76.0f});
    ui::Text& priceText = label(price, 64.0f, kColors.buyInk);
    priceText.text = std::to_string(Carousel::kPrice);
    priceText.alignment = TextAlign::Left;
    priceText.shadowOffset = {};
    buy.sceneObject().setActive(false);
    return button;
}

// A carousel's screen: a backdrop that takes every press, and the parts.
struct CarouselScreen {
    SceneObject& root;
    ui::Button& back;
    ui::Text& place;
    ui::Text& count;
    SceneObject& focus;
    ui::ScrollRect& scroll;
    ui::Button& buyPlay;
};

CarouselScreen makeScreen(World& world, SceneObject& canvas, const char* name, std::string_view title,
                          const std::vector<Item>& items, const Shape& shape, bool characters,
                          std::string (*chosen)()) {
    RectTransform& rt = RectTransform::create(world, name, &canvas);
    rt.stretch();
    SceneObject& root = rt.sceneObject();
    // A flat colour: a picture this large would take a while to draw the
    // first time the screen opens. It reaches past the safe area; the
    // controls keep to it.
    RectTransform& backdrop = RectTransform::create(world, "Backdrop", &root);
    backdrop.stretch();
    backdrop.bleed = true;
    backdrop.sceneObject().addComponent<ui::Image>().color = kColors.backdrop;
    ui::Button& back = topBar(world, root, title);
    SceneObject& focus = focusDisplay(world, root, items, shape, characters);
    ui::Text& where = placeCount(world, root, shape);
    ui::ScrollRect& scroll = row(world, root, items, shape, chosen);
    ui::Text& count = ownedCount(world, root);
    ui::Button& buyPlay = buyOrPlay(world, root);
    return {root, back, where, count, focus, scroll, buyPlay};
}

template <class Manager>
Manager& manage(CarouselScreen& s, const GameSounds& sounds) {
    s.root.addComponent<AudioSource>();
    auto& manager = s.root.addComponent<Manager>();
    manager.unlockedNum = s.count;
    manager.placeNum = s.place;
    manager.scrollRect = s.scroll;
    manager.buyPlayBtn = s.buyPlay;
    manager.scrollClip = sounds.scroll;
    manager.btnClickClip = sounds.click;
    manager.unlockSuccessClip = sounds.unlock;
    return manager;
}

// ---------------------------------------------------------------- the buttons on the menu

constexpr Vec2 kMenuButton{260.0f, 260.0f};
// One on each side of the waiting player, above the start platform (centres
// in reference units from the middle, where the view's centre is): the
// platform's top lies some 350 units under the middle at 9:16 and further on
// a taller screen, where the world is drawn larger against the canvas.
constexpr float kMenuButtonsY = -180.0f;
constexpr float kMenuButtonsX = 370.0f;

// A square button with the picture of what is being played and a caption.
SceneObject& menuButton(World& world, SceneObject& menu, const char* name, float x) {
    RectTransform& rt =
        place(world, name, &menu, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, kMenuButtonsY}, kMenuButton);
    panel(rt, kColors.panel, 56.0f).raycastTarget = true;
    pressable(rt.sceneObject());
    return rt.sceneObject();
}

void caption(World& world, SceneObject& button, std::string_view textId) {
    RectTransform& text = place(world, "Caption", &button, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 18.0f},
                                {kMenuButton.x - 24.0f, 64.0f});
    translated(text, textId, 44.0f, kColors.ink);
}

ui::Image& menuPicture(World& world, SceneObject& button, const std::string& sprite, Vec2 size,
                       std::function<std::string()> chosen) {
    ui::Image& image = picture(world, "Picture", button, sprite, {0.0f, 26.0f}, size);
    auto& follow = image.sceneObject().addComponent<ChosenPicture>();
    follow.image = image;
    follow.sprite = std::move(chosen);
    return image;
}

// The character button. Child 0: how many stars the next character still
// costs (its text on its own child 0); child 1: a line that one can be had or
// that all are owned. Both hidden until a defeat shows one of them.
ui::Button& characterButton(World& world, SceneObject& menu) {
    SceneObject& button = menuButton(world, menu, "CharacterBtn", -kMenuButtonsX);
    RectTransform& hint =
        place(world, "NextCharacter", &button, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {180.0f, 70.0f});
    panel(hint, kColors.buy, 35.0f);
    RectTransform& missing = place(world, "Missing", &hint.sceneObject(), {0.5f, 0.5f}, {1.0f, 0.5f},
                                   {20.0f, 2.0f}, {100.0f, 60.0f});
    ui::Text& number = label(missing, 46.0f, kColors.buyInk);
    number.alignment = TextAlign::Right;
    number.shadowOffset = {};
    uikit::icon(world, "StarIcon", hint.sceneObject(), art::kHud.star, {48.0f, 0.0f}, {52.0f, 52.0f});
    hint.sceneObject().setActive(false);
    // The defeat screen gives this label another text id before it first shows.
    RectTransform& line =
        place(world, "Unlockable", &button, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {460.0f, 84.0f});
    panel(line, kColors.buy, 42.0f);
    ui::Text& unlockable = translated(line, textid::CharacterUnlock, 36.0f, kColors.buyInk);
    unlockable.shadowOffset = {};
    line.sceneObject().setActive(false);
    menuPicture(world, button, characters().front().idle, {170.0f, 170.0f},
                [] { return chosenEntry(characters(), chosenCharacterName()).idle; });
    caption(world, button, textid::Characters);
    return *button.getComponent<ui::Button>();
}

ui::Button& levelButton(World& world, SceneObject& menu) {
    SceneObject& button = menuButton(world, menu, "LevelBtn", kMenuButtonsX);
    menuPicture(world, button, levelWorlds().front().card, {126.0f, 168.0f},
                [] { return chosenEntry(levelWorlds(), chosenLevelName()).card; });
    caption(world, button, textid::Levels);
    return *button.getComponent<ui::Button>();
}

void opens(ui::Button& button, SceneObject& screen, bool open) {
    const Ref<SceneObject> target(screen);
    button.onClick.addListener([target, open] {
        if (target) target->setActive(open);
    });
}

}  // namespace

void Carousels::wire(DefeatManager& defeat) const {
    defeat.characterBtn = characterBtn;
    defeat.levelBtn = levelBtn;
    defeat.buyPlayBtn = buyPlayBtn;
    defeat.backToLevel = backToLevel;
    defeat.buyPlayLevelBtn = buyPlayLevelBtn;
    defeat.backToStartLevel = backToStartLevel;
}

Carousels buildCarousels(World& world, SceneObject& menu, const GameSounds& sounds) {
    SceneObject& canvas = uikit::canvas(world, "CarouselCanvas", order::kCarouselCanvas);
    CarouselScreen people = makeScreen(world, canvas, "CharacterCarousel", textid::Characters,
                                       characterItems(), kCharacterShape, true, chosenCharacterName);
    CharacterManager& characterManager = manage<CharacterManager>(people, sounds);
    characterManager.characterFocus = people.focus;
    CarouselScreen places = makeScreen(world, canvas, "LevelCarousel", textid::Levels, levelItems(),
                                       kLevelShape, false, chosenLevelName);
    LevelManager& levelManager = manage<LevelManager>(places, sounds);
    levelManager.levelFocus = places.focus;

    ui::Button& characterBtn = characterButton(world, menu);
    ui::Button& levelBtn = levelButton(world, menu);
    opens(characterBtn, people.root, true);
    opens(people.back, people.root, false);
    opens(levelBtn, places.root, true);
    opens(places.back, places.root, false);
    people.root.setActive(false);
    places.root.setActive(false);
    return {characterBtn, levelBtn,         people.buyPlay, people.back, places.buyPlay,
            places.back,  characterManager, levelManager,   people.root, places.root};
}

}  // namespace dj
