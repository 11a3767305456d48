#include "game/scene/Hud.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSpace.h"
#include "game/core/DrawOrder.h"
#include "game/core/TranslationKeys.h"
#include "game/core/Translator.h"
#include "game/hud/BackKeyClick.h"
#include "game/hud/Click.h"
#include "game/hud/UiManager.h"
#include "game/scene/LookKeys.h"
#include "game/scene/SceneArt.h"
#include "game/scene/UiKit.h"

namespace dj {

namespace {

using ui::RectTransform;
using uikit::label;
using uikit::panel;
using uikit::place;
constexpr const art::Palette& kColors = art::kPalette;

// Where things sit, in reference canvas units. The ad banner covers the
// bottom 155 units of the 1080 x 1920 reference, so nothing goes below 200.
// The canvas is never narrower than the reference (a narrower screen makes
// it taller), so the top row is laid out for 1080 units.
constexpr float kTop = -48.0f;  // margin under the screen's top edge
constexpr float kSide = 40.0f;
constexpr float kGap = 16.0f;  // the least room between two panels of a row
constexpr Vec2 kStarsPanel{250.0f, 112.0f};
constexpr Vec2 kButton{124.0f, 124.0f};
constexpr Vec2 kButtonPicture{78.0f, 78.0f};
constexpr float kButtonSpacing = 24.0f;
constexpr Vec2 kBestPanel{560.0f, 74.0f};
constexpr Vec2 kDailyMark{520.0f, 64.0f};
constexpr Vec2 kSlowerMark{680.0f, 64.0f};
constexpr float kHintY = 300.0f;  // centre of the hints, over the ground under the start platform
// The pause veil's buttons, from the middle of the screen.
constexpr float kResumeY = 150.0f;
constexpr Vec2 kResume{700.0f, 180.0f};
constexpr float kStartOverY = -60.0f;
constexpr Vec2 kStartOver{600.0f, 120.0f};

// The score panel sits in the middle of the top row and widens at each grade
// of the score (UiManager): at its widest it still keeps clear of the star
// counter on the left and the pause button on the right. The score text
// shrinks to fit the digits past the last grade.
constexpr float kCentre = ui::CanvasSpace::kReference.x * 0.5f;
constexpr float kStarsRight = kSide + kStarsPanel.x;
constexpr float kButtonsLeft = ui::CanvasSpace::kReference.x - kSide - 2.0f * kButton.x - kButtonSpacing;
constexpr float kScoreRoom = 2.0f * (std::min(kCentre - kStarsRight, kButtonsLeft - kCentre) - kGap);
constexpr Vec2 kScorePanel{kScoreRoom / UiManager::widestScoreFactor(), 172.0f};
constexpr Vec2 kScoreMargin{32.0f, 16.0f};  // the panel around its text
constexpr float kScoreFont = 128.0f;
constexpr float kScoreSmallestFont = 48.0f;  // ten digits in the widest panel
// The star total shrinks to fit ten digits too.
constexpr float kStarsFont = 62.0f;
constexpr float kStarsSmallestFont = 18.0f;

// A slow swell and shrink by 5% either way, in real time, so it goes on while
// the game is paused: it draws the eye to a hint.
void breathe(SceneObject& object) {
    using looks::key;
    auto& animator = object.addComponent<Animator>();
    animator.unscaledTime = true;
    animator.addState(looks::looping("Breathe", {{"",
                                                  {{key(0.0f, {}, 0.95f, 1.0f, Ease::InOutSine),
                                                    key(0.6f, {}, 1.05f, 1.0f, Ease::InOutSine),
                                                    key(1.2f, {}, 0.95f, 1.0f, Ease::InOutSine)}}}}));
}

// A hint low on the screen: a translated line on a pill that breathes.
SceneObject& hint(World& world, SceneObject& root, const char* name, std::string_view textId, float fontSize,
                  bool active) {
    RectTransform& pill =
        place(world, name, &root, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, kHintY}, {960.0f, 156.0f});
    panel(pill, kColors.panel, 78.0f);
    breathe(pill.sceneObject());
    RectTransform& line =
        place(world, "Text", &pill.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {900.0f, 140.0f});
    uikit::translate(label(line, fontSize, kColors.ink), textId);
    pill.sceneObject().setActive(active);
    return pill.sceneObject();
}

// Dims the game and says so while the pause toggle holds it: its large
// button resumes the run (through the toggle), and a smaller one under it
// starts a new run instead, throwing this one away. Drawn under the other
// elements so the top row stays bright.
struct PauseVeil {
    SceneObject& veil;
    ui::Button& resume;
};
PauseVeil pauseVeil(World& world, SceneObject& root) {
    RectTransform& veil = RectTransform::create(world, "PausedPanel", &root);
    veil.stretch();
    veil.bleed = true;
    panel(veil, kColors.veil, 0.0f);
    RectTransform& title = place(world, "Text", &veil.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.0f, 330.0f}, {900.0f, 140.0f});
    ui::Text& paused = label(title, 96.0f, kColors.ink);
    paused.shadowOffset = {0.0f, -6.0f};
    uikit::translate(paused, textid::Paused);
    ui::Button& resume = uikit::button(world, "Resume", veil.sceneObject(), {0.0f, kResumeY}, kResume,
                                       art::kScreens.playFace, kResume.y * 0.5f);
    uikit::translated(world, "Text", resume.sceneObject(), textid::Resume, {0.0f, 4.0f},
                      kResume - Vec2{100.0f, 50.0f}, 72.0f, art::kScreens.playInk)
        .shadowOffset = {};
    ui::Button& restart = uikit::button(world, "Restart", veil.sceneObject(), {0.0f, kStartOverY}, kStartOver,
                                        art::kScreens.quietFace, kStartOver.y * 0.5f);
    uikit::translated(world, "Text", restart.sceneObject(), textid::StartOver, {0.0f, 3.0f},
                      kStartOver - Vec2{40.0f, 20.0f}, 48.0f, art::kScreens.cardInk)
        .shadowOffset = {};
    const Ref<Click> start(restart.sceneObject().addComponent<Click>());
    restart.onClick.addListener([start] {
        if (start) start->Play();
    });
    veil.sceneObject().setActive(false);
    return {veil.sceneObject(), resume};
}

// Top left: the star total.
void starCounter(World& world, SceneObject& root, UiManager& hud) {
    RectTransform& stars =
        place(world, "Stars", &root, {0.0f, 1.0f}, {0.0f, 1.0f}, {kSide, kTop}, kStarsPanel);
    panel(stars, kColors.panel, 56.0f);
    uikit::icon(world, "StarIcon", stars.sceneObject(), art::kHud.star, {64.0f, 2.0f}, {88.0f, 88.0f},
                {0.0f, 0.5f});
    RectTransform& starText = place(world, "StarCounter", &stars.sceneObject(), {0.0f, 0.5f}, {0.0f, 0.5f},
                                    {116.0f, 0.0f}, {120.0f, 92.0f});
    starText.sceneObject().setTag("StarCounter");
    ui::Text& starCount = label(starText, kStarsFont, kColors.ink);
    starCount.minFontSize = kStarsSmallestFont;
    starCount.alignment = TextAlign::Left;
    starCount.wrap = false;
    hud.totalStarsTxt = starCount;
}

// Top centre: the score, and the best score under it.

// A pill under the best line that names the kind of run under way, hidden
// until a run of that kind starts.
SceneObject& runMark(World& world, SceneObject& root, const char* name, std::string_view textId, Vec2 size,
                     Color face, Color ink) {
    RectTransform& mark = place(world, name, &root, {0.5f, 1.0f}, {0.5f, 1.0f},
                                {0.0f, kTop + 8.0f - kScorePanel.y - 14.0f - kBestPanel.y - 12.0f}, size);
    panel(mark, face, size.y * 0.5f);
    uikit::translated(world, "Text", mark.sceneObject(), textId, {0.0f, 2.0f}, size - Vec2{40.0f, 8.0f},
                      44.0f, ink)
        .shadowOffset = {};
    mark.sceneObject().setActive(false);
    return mark.sceneObject();
}
void scores(World& world, SceneObject& root, UiManager& hud) {
    RectTransform& scorePanel =
        place(world, "ScorePanel", &root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, kTop + 8.0f}, kScorePanel);
    panel(scorePanel, kColors.panel, 56.0f);
    RectTransform& score = place(world, "Score", &scorePanel.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.0f, 4.0f}, kScorePanel - kScoreMargin);
    ui::Text& scoreText = label(score, kScoreFont, kColors.ink);
    scoreText.minFontSize = kScoreSmallestFont;
    scoreText.wrap = false;
    scoreText.shadowOffset = {0.0f, -7.0f};
    hud.currentScoreText = scoreText;

    RectTransform& best = place(world, "BestPanel", &root, {0.5f, 1.0f}, {0.5f, 1.0f},
                                {0.0f, kTop + 8.0f - kScorePanel.y - 14.0f}, kBestPanel);
    panel(best, kColors.bestPanel, kBestPanel.y * 0.5f);
    RectTransform& bestLine = place(world, "BestScore", &best.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                    {kBestPanel.x - 40.0f, kBestPanel.y - 8.0f});
    ui::Text& bestText = label(bestLine, 48.0f, kColors.goldInk);
    bestText.wrap = false;
    hud.topScoreText = bestText;

    // Under the best line, while a daily climb runs: its name on a gold pill;
    // in the same place, on a run with slower platforms (never a daily
    // climb), that mark on a quiet one.
    hud.dailyMark = runMark(world, root, "DailyMark", textid::DailyClimb, kDailyMark, art::kScreens.playFace,
                            art::kScreens.playInk);
    hud.slowerMark = runMark(world, root, "SlowerMark", textid::SlowerMark, kSlowerMark,
                             art::kScreens.quietFace, art::kScreens.cardInk);
}

// Top right: pause (in the run's display), then sound at the edge (always
// there), each toggling through the display; the pause veil's resume button
// presses the pause toggle.
void toggles(World& world, SceneObject& root, SceneObject& gameplay, UiManager& hud, ui::Button& resume) {
    SceneObject& sound = uikit::toggleButton(
        world, root, {"SoundOnOff", "SoundOn", art::kHud.soundOn, "SoundOff", art::kHud.soundOff},
        {-kSide, kTop}, kButton, kButtonPicture);
    hud.soundOn = sound.child(0);
    hud.soundOff = sound.child(1);
    SceneObject& pause =
        uikit::toggleButton(world, gameplay, {"PausePlay", "Pause", art::kHud.pause, "Play", art::kHud.play},
                            {-(kSide + kButton.x + kButtonSpacing), kTop}, kButton, kButtonPicture);
    pause.addComponent<BackKeyClick>();
    const Ref<UiManager> self(hud);
    const Ref<SceneObject> soundRef(sound), pauseRef(pause);
    sound.getComponent<ui::Button>()->onClick.addListener([self, soundRef] {
        if (self) self->setSoundOnOff(soundRef.get());
    });
    pause.getComponent<ui::Button>()->onClick.addListener([self, pauseRef] {
        if (self) self->setPauseOnOff(pauseRef.get());
    });
    const Ref<ui::Button> toggle(pause.getComponent<ui::Button>());
    resume.onClick.addListener([toggle] {
        if (toggle) toggle->onClick.invoke();
    });
}

}  // namespace

Hud buildHud(World& world) {
    SceneObject& root = uikit::canvas(world, "Canvas", order::kHudCanvas);
    root.setTag("UiManager");
    auto& hud = root.addComponent<UiManager>();
    const PauseVeil veil = pauseVeil(world, root);
    hud.pausePanel = veil.veil;
    // The run's display, shown when play is pressed.
    RectTransform& gameplay = RectTransform::create(world, "Gameplay", &root);
    gameplay.stretch();
    RectTransform& gameplayGui = RectTransform::create(world, "GameplayGUI", &gameplay.sceneObject());
    gameplayGui.stretch();
    SceneObject& inRun = gameplayGui.sceneObject();
    scores(world, inRun, hud);
    hud.tutorialTap = hint(world, inRun, "TutorialTap", textid::TapToStart, 64.0f, true);
    hud.tutorialMove = hint(world, inRun, "TutorialMove", textid::MoveHint, 52.0f, false);
    gameplay.sceneObject().setActive(false);
    // Before play and during it: the star total and the sound toggle.
    starCounter(world, root, hud);
    toggles(world, root, inRun, hud, veil.resume);
    return {hud, root, inRun};
}

}  // namespace dj
