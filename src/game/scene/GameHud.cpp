/*
 * Builds the display's canvas from a few small helpers and hands the parts that change during play
 * to one UiManager on the canvas root. The helpers place an element against a point of its parent
 * and dress it as a panel, icon, text, button or hint; buildHud then stores the resulting texts
 * and objects in the manager's fields. Taps go the other way: the sound and pause buttons call the
 * manager, passing it the button that was tapped. Creation order matters, as the pause veil has to
 * lie under the rest, and the order of a button's two pictures tells which is which.
 */
#include "game/scene/GameHud.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TranslationKeys.h"
#include "game/core/Translator.h"
#include "game/hud/BackKeyClick.h"
#include "game/hud/Pulse.h"
#include "game/hud/UiManager.h"
#include "game/scene/EffectTemplates.h"

namespace dj {

namespace {

using ui::RectTransform;

constexpr Color kPanel = Color::rgb(0x26215e, 0.55f);
constexpr Color kInk = Color::rgb(0xffffff);
constexpr Color kGoldInk = Color::rgb(0xffe08a);
constexpr Color kShadow = Color::rgb(0x140f3a, 0.5f);

// Where things sit, in reference canvas units. The ad banner covers the
// bottom 155 units of the 1080 x 1920 reference, so nothing goes below 200.
constexpr float kTop = -48.0f;  // margin under the screen's top edge
constexpr float kSide = 40.0f;
constexpr Vec2 kButton{124.0f, 124.0f};
constexpr Vec2 kScorePanel{280.0f, 172.0f};
constexpr Vec2 kBestPanel{560.0f, 74.0f};
constexpr float kHintY = 300.0f;  // centre of the hints, over the meadow under the start platform

// A new element whose pivot sits `at` from the point `anchor` of its parent.
RectTransform& place(World& world, const char* name, SceneObject* parent, Vec2 anchor, Vec2 pivot, Vec2 at,
                     Vec2 size) {
    // Both anchors are the same point, so `size` is the element's real size whatever the size of
    // its parent. Y grows upwards: an element hung from the top edge needs a negative y, which is
    // why kTop is below zero.
    RectTransform& rt = RectTransform::create(world, name, parent);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

// Backgrounds let taps through by default. An element that is to be tapped has to turn
// raycastTarget on again, as toggleButton does.
ui::Image& panel(RectTransform& rt, Color color, float radius) {
    auto& image = rt.sceneObject().addComponent<ui::Image>();
    image.color = color;
    image.cornerRadius = radius;
    image.raycastTarget = false;
    return image;
}

ui::Image& icon(World& world, const char* name, SceneObject& parent, const char* sprite, Vec2 at, Vec2 size,
                Vec2 anchor = {0.5f, 0.5f}) {
    auto& image =
        place(world, name, &parent, anchor, {0.5f, 0.5f}, at, size).sceneObject().addComponent<ui::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

ui::Text& label(RectTransform& rt, const char* font, float size, Color color) {
    auto& text = rt.sceneObject().addComponent<ui::Text>();
    text.font = font;
    text.fontSize = size;
    // The floor for text that has to shrink to fit its box: 128 may go down to 76.8, for example.
    text.minFontSize = size * 0.6f;
    text.color = color;
    text.shadowOffset = {0.0f, -4.0f};
    text.shadowColor = kShadow;
    text.raycastTarget = false;
    return text;
}

// A round button with two pictures, children 0 and 1; the second starts hidden.
SceneObject& toggleButton(World& world, SceneObject& root, const char* name, Vec2 at, const char* first,
                          const char* firstSprite, const char* second, const char* secondSprite) {
    // Anchor and pivot are both the top right corner, so `at` is the distance of the button's own
    // corner from the screen's, and its x is negative.
    RectTransform& rt = place(world, name, &root, {1.0f, 1.0f}, {1.0f, 1.0f}, at, kButton);
    ui::Image& face = panel(rt, kPanel, 40.0f);
    // The face is the part that catches the tap, since panel and icon both make images that ignore
    // it.
    face.raycastTarget = true;
    rt.sceneObject().addComponent<ui::Button>();
    icon(world, first, rt.sceneObject(), firstSprite, {}, {78.0f, 78.0f});
    icon(world, second, rt.sceneObject(), secondSprite, {}, {78.0f, 78.0f}).sceneObject().setActive(false);
    return rt.sceneObject();
}

// A hint low on the screen: a translated line on a pill that breathes.
SceneObject& hint(World& world, SceneObject& root, const char* name, std::string_view textId, float fontSize,
                  bool active) {
    // Placed by its centre, the pill reaches from 300 - 78 = 222 to 378 above the bottom edge,
    // just clear of the 200 limit. A taller pill or a lower kHintY would soon cross it. The corner
    // radius of 78 is half the height, which makes the ends round.
    RectTransform& pill =
        place(world, name, &root, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, kHintY}, {960.0f, 156.0f});
    panel(pill, kPanel, 78.0f);
    pill.sceneObject().addComponent<Pulse>();
    RectTransform& line =
        place(world, "Text", &pill.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900.0f, 140.0f});
    label(line, "title", fontSize, kInk);
    line.sceneObject().addComponent<Translator>(std::string(textId));
    pill.sceneObject().setActive(active);
    return pill.sceneObject();
}

// Dims the game and says so while the pause toggle holds it; drawn under the
// other elements so the buttons stay bright.
SceneObject& pauseVeil(World& world, SceneObject& root) {
    // Stretched over its whole parent instead of placed at a point. Being a panel, it dims the
    // game without catching taps, so the pause button can still be reached to resume.
    RectTransform& veil = RectTransform::create(world, "PausedPanel", &root);
    veil.stretch();
    panel(veil, Color::rgb(0x140f3a, 0.45f), 0.0f);
    RectTransform& title = place(world, "Text", &veil.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.0f, 80.0f}, {900.0f, 140.0f});
    label(title, "title", 96.0f, kInk).shadowOffset = {0.0f, -6.0f};
    title.sceneObject().addComponent<Translator>(std::string(textid::Paused));
    veil.sceneObject().setActive(false);
    return veil.sceneObject();
}

// The continue offer's countdown, hidden until that offer runs; child 0 holds
// the number.
SceneObject& countdown(World& world, SceneObject& root) {
    // The full-screen box is what gets shown and hidden, and the number inside it stays active.
    // Keep the number as the first child, since it is looked up by position.
    RectTransform& box = RectTransform::create(world, "ContinueCountdown", &root);
    box.stretch();
    RectTransform& number = place(world, "Number", &box.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {0.0f, 120.0f}, {600.0f, 320.0f});
    label(number, "title", 260.0f, kInk).shadowOffset = {0.0f, -10.0f};
    box.sceneObject().setActive(false);
    return box.sceneObject();
}

}  // namespace

UiManager& buildHud(World& world) {
    // Made only if the world has none yet, so that an event system built by something else is
    // shared and not doubled.
    if (!ui::EventSystem::current(world)) world.createObject("EventSystem").addComponent<ui::EventSystem>();

    SceneObject& root = world.createObject("Canvas");
    root.setTag("UiManager");
    root.addComponent<ui::Canvas>();
    auto& hud = root.addComponent<UiManager>();
    // Built before every other element of the canvas, which puts it at the back. Moving this line
    // down would lay the veil over whatever was created earlier.
    hud.pausePanel = pauseVeil(world, root);

    // Top left: the star total.
    RectTransform& stars =
        place(world, "Stars", &root, {0.0f, 1.0f}, {0.0f, 1.0f}, {kSide, kTop}, {250.0f, 112.0f});
    panel(stars, kPanel, 56.0f);
    // The icon is centred 64 from the panel's left end and is 88 wide, so it covers 20 to 108. The
    // number starts at 116 and may run to 236 inside the 250 wide panel.
    icon(world, "StarIcon", stars.sceneObject(), "hud/star", {64.0f, 2.0f}, {88.0f, 88.0f}, {0.0f, 0.5f});
    RectTransform& starText = place(world, "StarCounter", &stars.sceneObject(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                    {116.0f, 0.0f}, {120.0f, 92.0f});
    starText.sceneObject().setTag("StarCounter");
    ui::Text& starCount = label(starText, "title", 62.0f, kInk);
    // Left alignment keeps the first digit beside the star as the total grows, and without
    // wrapping a long total stays on one line.
    starCount.alignment = TextAlign::Left;
    starCount.wrap = false;
    hud.totalStarsTxt = starCount;

    // Top centre: the score, and the best score under it.
    RectTransform& scorePanel =
        place(world, "ScorePanel", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, kTop + 8.0f}, kScorePanel);
    panel(scorePanel, kPanel, 56.0f);
    RectTransform& score = place(world, "Score", &scorePanel.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.0f, 4.0f}, {kScorePanel.x - 40.0f, kScorePanel.y - 16.0f});
    ui::Text& scoreText = label(score, "title", 128.0f, kInk);
    scoreText.wrap = false;
    scoreText.shadowOffset = {0.0f, -7.0f};
    hud.currentScoreText = scoreText;

    // Hung from the score panel's measures: 40 + 172 + 14 puts its top 226 under the screen's
    // edge, a gap of 14. At 560 wide it reaches under the star panel and the sound button, which
    // end at 160 and 172, so it must stay lower than those.
    RectTransform& best = place(world, "BestPanel", &root, {0.5f, 1.0f}, {0.5f, 1.0f},
                                {0.0f, kTop + 8.0f - kScorePanel.y - 14.0f}, kBestPanel);
    panel(best, Color::rgb(0x26215e, 0.42f), kBestPanel.y * 0.5f);
    RectTransform& bestLine = place(world, "BestScore", &best.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                    {kBestPanel.x - 40.0f, kBestPanel.y - 8.0f});
    ui::Text& bestText = label(bestLine, "title", 48.0f, kGoldInk);
    bestText.wrap = false;
    hud.topScoreText = bestText;

    // Top right: sound, then pause at the edge.
    SceneObject& sound = toggleButton(world, root, "SoundOnOff", {-(kSide + kButton.x + 24.0f), kTop},
                                      "SoundOn", "hud/sound_on", "SoundOff", "hud/sound_off");
    // Child 0 is the picture for sound on and child 1 the one for sound off, in the order the
    // names were passed above.
    hud.soundOn = sound.child(0);
    hud.soundOff = sound.child(1);
    SceneObject& pause =
        toggleButton(world, root, "PausePlay", {-kSide, kTop}, "Pause", "hud/pause", "Play", "hud/play");
    pause.addComponent<BackKeyClick>();
    // The listeners hold handles in place of plain references and test the manager's before using
    // it, so a click after the manager is gone does nothing.
    const Ref<UiManager> self(hud);
    const Ref<SceneObject> soundRef(sound), pauseRef(pause);
    sound.getComponent<ui::Button>()->onClick.addListener([self, soundRef] {
        if (self) self->setSoundOnOff(soundRef.get());
    });
    pause.getComponent<ui::Button>()->onClick.addListener([self, pauseRef] {
        if (self) self->setPauseOnOff(pauseRef.get());
    });

    // Both hints stand at the same spot, so only one should be active at a time; the tap hint is
    // the one shown at the start.
    hud.tutorialTap = hint(world, root, "TutorialTap", textid::TapToStart, 64.0f, true);
    hud.tutorialMove = hint(world, root, "TutorialMove", textid::MoveHint, 52.0f, false);
    hud.continueCountdown = countdown(world, root);
    hud.starEarnedPrefab = effects::bonusStar();
    return hud;
}

}  // namespace dj
