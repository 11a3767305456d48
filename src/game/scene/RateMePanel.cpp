/*
 * Builds the rating prompt as a tree of interface objects and leaves it hidden. The root carries
 * the canvas and the RateMe component; under it one stretched panel holds the veil and, after it,
 * the card, so the card lies over the veil. Small helpers make one placed object, filled shape,
 * picture or translated label each, and the faces, stars and buttons are put together from them.
 * RateMe is then handed the faces, the star row, the submit button and the background to work
 * with. Only the later button's press is wired here.
 */
#include "game/scene/RateMePanel.h"

#include <string>
#include <string_view>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TranslationKeys.h"
#include "game/core/Translator.h"
#include "game/services/RateMe.h"

namespace dj {

namespace {

using ui::RectTransform;

// Over the heads-up display and its pause veil.
constexpr int kSortingOrder = 20;

constexpr Color kVeil = Color::rgb(0x140f3a, 0.62f);
constexpr Color kCard = Color::rgb(0xfff8ec);
constexpr Color kCardEdge = Color::rgb(0x26215e, 0.35f);
constexpr Color kInk = Color::rgb(0x2b1a3a);
constexpr Color kSoftInk = Color::rgb(0x5e4b73);
constexpr Color kLater = Color::rgb(0xe6defa);
constexpr Color kSubmit = Color::rgb(0xffc83d);

// In reference canvas units (1080 x 1920), around the card's centre. The card
// stays clear of the ad banner along the bottom 155 units.
constexpr Vec2 kCardSize{960.0f, 1060.0f};
// The card's centre is 60 above the canvas's. With half its height, 530, its bottom edge lies at
// -470, which is 490 above the bottom of a 1920 canvas and so well over the banner.
constexpr float kCardY = 60.0f;
constexpr float kFaceY = 330.0f;
constexpr Vec2 kFaceSize{300.0f, 300.0f};
constexpr float kTitleY = 105.0f;
constexpr float kBodyY = -40.0f;
constexpr float kStarsY = -215.0f;
constexpr float kStarSize = 150.0f;
// A step of 172 leaves 22 between stars 150 wide. The row then spans 4 * 172 + 150 = 838, inside
// the card's 960.
constexpr float kStarStep = 172.0f;
// The buttons reach from -348 to -472, which leaves 58 up to the stars and 58 down to the card's
// edge at -530. A change of height or row has to keep both gaps.
constexpr float kButtonsY = -410.0f;
constexpr Vec2 kButton{400.0f, 124.0f};

// Both anchors sit at the parent's middle, so `at` is an offset from that middle and `size` is the
// full size, whatever the parent measures.
RectTransform& place(World& world, std::string name, SceneObject* parent, Vec2 at, Vec2 size) {
    RectTransform& rt = RectTransform::create(world, std::move(name), parent);
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

// Shapes let presses through unless asked otherwise. The veil, the paper and the button faces ask
// for them; the card's edge is only decoration.
ui::Image& fill(SceneObject& object, Color color, float radius, bool catchesPointer = false) {
    auto& image = object.addComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = radius;
    image.raycastTarget = catchesPointer;
    return image;
}

// Pictures ignore the pointer, so one laid over a button doesn't take its presses. The image is
// returned so that a caller can turn this back on, as the stars do.
ui::Image& picture(SceneObject& object, const char* sprite) {
    auto& image = object.addComponent<ui::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

// No words are set here: the Translator on the same object gets the text's id instead. The font
// may shrink to 60 percent of its size, so a title of 64 goes no lower than 38.4 to fit a long
// translation.
void translated(World& world, SceneObject& parent, const char* name, std::string_view textId, Vec2 at,
                Vec2 size, const char* font, float fontSize, Color color) {
    RectTransform& rt = place(world, name, &parent, at, size);
    auto& text = rt.sceneObject().addComponent<ui::Text>();
    text.font = font;
    text.fontSize = fontSize;
    text.minFontSize = fontSize * 0.6f;
    text.color = color;
    text.raycastTarget = false;
    rt.sceneObject().addComponent<Translator>(std::string(textId));
}

// The faces, one over the other: a curious one below, then one for each
// rating, each shown from the rating its name ends in.
SceneObject& faces(World& world, SceneObject& card) {
    // The curious face hangs on the card itself and not under "RateSmiles", so switching the rated
    // faces on and off leaves it alone.
    picture(place(world, "FaceIdle", &card, {0.0f, kFaceY}, kFaceSize).sceneObject(), "rate/face_idle");
    SceneObject& smiles = place(world, "RateSmiles", &card, {0.0f, kFaceY}, kFaceSize).sceneObject();
    static const char* const kFaces[] = {"rate/face_1", "rate/face_2", "rate/face_3", "rate/face_4",
                                         "rate/face_5"};
    // Ratings count from 1 but the array and the children from 0: rating 4 is "Face_4", picture
    // kFaces[3] and child 3.
    for (int r = 1; r <= 5; ++r) {
        RectTransform& face = RectTransform::create(world, "Face_" + std::to_string(r), &smiles);
        face.stretch();
        picture(face.sceneObject(), kFaces[r - 1]);
        face.sceneObject().setActive(false);
    }
    return smiles;
}

// Five star buttons named by their rating; child 0 of each is its lit look.
SceneObject& stars(World& world, SceneObject& card) {
    SceneObject& row =
        place(world, "RateStars", &card, {0.0f, kStarsY}, {kStarStep * 5.0f, kStarSize}).sceneObject();
    // Rating 3 sits in the middle: (1 - 3) * 172 puts the first star at -344 and (5 - 3) * 172 the
    // last at 344.
    for (int r = 1; r <= 5; ++r) {
        RectTransform& star =
            place(world, "Star_" + std::to_string(r), &row,
                  {(static_cast<float>(r) - 3.0f) * kStarStep, 0.0f}, {kStarSize, kStarSize});
        // The unlit star is the surface that is pressed, so it takes back the pointer that
        // picture() switched off.
        picture(star.sceneObject(), "rate/star_off").raycastTarget = true;
        star.sceneObject().addComponent<ui::Button>().pressedScale = 0.88f;
        // This has to stay the first child made under the star. Anything else a star is given must
        // come after it, or child 0 would no longer be the lit look.
        RectTransform& lit = RectTransform::create(world, "Lit", &star.sceneObject());
        lit.stretch(-6.0f);
        picture(lit.sceneObject(), "hud/star");
        lit.sceneObject().setActive(false);
    }
    return row;
}

ui::Button& button(World& world, SceneObject& card, const char* name, float x, Color color,
                   std::string_view textId) {
    RectTransform& rt = place(world, name, &card, {x, kButtonsY}, kButton);
    // A radius of half the height, 62, gives the button round ends. The face must catch the
    // pointer, because the label on it doesn't.
    fill(rt.sceneObject(), color, kButton.y * 0.5f, true);
    auto& b = rt.sceneObject().addComponent<ui::Button>();
    translated(world, rt.sceneObject(), "Text", textId, {}, {kButton.x - 24.0f, kButton.y - 20.0f}, "title",
               52.0f, kInk);
    return b;
}

}  // namespace

SceneObject& buildRateMe(World& world) {
    // An event system the world already has is kept, so building the prompt doesn't add a second
    // one.
    if (!ui::EventSystem::current(world)) world.createObject("EventSystem").addComponent<ui::EventSystem>();

    SceneObject& root = world.createObject("RateMe");
    root.addComponent<ui::Canvas>().sortingOrder = kSortingOrder;
    RectTransform& panel = RectTransform::create(world, "Panel", &root);
    panel.stretch();

    // Catches every press around the card, so nothing behind it is clicked.
    RectTransform& background = RectTransform::create(world, "Background", &panel.sceneObject());
    background.stretch();
    background.bleed = true;
    fill(background.sceneObject(), kVeil, 0.0f, true);

    SceneObject& card = place(world, "Card", &panel.sceneObject(), {0.0f, kCardY}, kCardSize).sceneObject();
    // The edge is 6 larger on each side and 10 lower, so 16 of it shows below the paper, 6 at the
    // sides and none at the top. Its radius of 76 is the paper's 70 plus those 6. It is made
    // before the paper in order to lie under it.
    RectTransform& edge = place(world, "Edge", &card, {0.0f, -10.0f}, kCardSize + Vec2{12.0f, 12.0f});
    fill(edge.sceneObject(), kCardEdge, 76.0f);
    RectTransform& paper = RectTransform::create(world, "Paper", &card);
    paper.stretch();
    // The paper catches presses too, so a tap between the card's buttons stops here and doesn't
    // reach the background behind the card.
    fill(paper.sceneObject(), kCard, 70.0f, true);

    auto& rateMe = root.addComponent<RateMe>();
    rateMe.rateSmiles = faces(world, card);
    translated(world, card, "Title", textid::RateTitle, {0.0f, kTitleY}, {900.0f, 160.0f}, "title", 64.0f,
               kInk);
    translated(world, card, "Body", textid::RateBody, {0.0f, kBodyY}, {860.0f, 180.0f}, "body", 44.0f,
               kSoftInk);
    rateMe.rateStars = stars(world, card);

    // Each button is moved half its width plus 16 from the middle, to -216 and 216. That leaves 32
    // between them and 64 to the card's sides.
    ui::Button& later =
        button(world, card, "LaterButton", -(kButton.x * 0.5f + 16.0f), kLater, textid::RateLater);
    // The listener holds a Ref and tests it at each press, so it does nothing once the component
    // is gone.
    const Ref<RateMe> self(rateMe);
    later.onClick.addListener([self] {
        if (self) self->rateLater();
    });
    ui::Button& submit =
        button(world, card, "SubmitButton", kButton.x * 0.5f + 16.0f, kSubmit, textid::RateYes);
    submit.interactable = false;  // until a star is picked
    rateMe.submitBtn = submit;
    rateMe.background = background.sceneObject();

    // The panel is hidden and not the root, so the object that carries RateMe stays active and can
    // open the panel later.
    panel.sceneObject().setActive(false);
    return root;
}

}  // namespace dj
