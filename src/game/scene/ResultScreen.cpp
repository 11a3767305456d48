/*
 * Lays out the defeat screen on the given canvas: a veil, a card over it with the run's figures
 * and buttons, and a note below the card. The texts that depend on the run are left unwritten;
 * RunResult is given the title, score, best line and ribbon, and TimingLine its own label, to fill
 * in later. Share's press is handled here, while the other buttons are returned for the caller to
 * wire. The whole screen is switched off at the end, so the caller has to activate it when a run
 * is over.
 */
#include "game/scene/ResultScreen.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/GameSession.h"
#include "game/core/TranslationKeys.h"
#include "game/hud/RunResult.h"
#include "game/hud/TimingLine.h"
#include "game/scene/ChosenItems.h"
#include "game/scene/LookKeys.h"
#include "game/scene/SceneArt.h"
#include "game/scene/ShareCard.h"
#include "game/scene/UiKit.h"

namespace dj {

namespace {

using looks::key;
using ui::RectTransform;
constexpr const art::ScreenPalette& kColors = art::kScreens;

// In reference canvas units from the card's middle; the card stays clear of
// the ad banner along the bottom 155 units and of the top row.
constexpr Vec2 kCard{900.0f, 1180.0f};
// With half the card's height, 590, this puts its edges at 650 and -530 from the canvas's middle.
constexpr float kCardY = 60.0f;
constexpr float kCharacterY = 430.0f;
constexpr Vec2 kCharacter{250.0f, 250.0f};
constexpr float kTitleY = 250.0f;
constexpr Vec2 kTitle{820.0f, 110.0f};
constexpr float kCaptionY = 168.0f;
constexpr float kScoreY = 52.0f;
constexpr Vec2 kScore{640.0f, 160.0f};
// The best line and the new-best ribbon share this row, so they would overlap if both were shown
// at once.
constexpr float kBestY = -72.0f;
constexpr Vec2 kBest{800.0f, 84.0f};
constexpr float kTimingY = -150.0f;
constexpr float kPlayAgainY = -280.0f;
constexpr Vec2 kPlayAgain{660.0f, 150.0f};
constexpr float kCarouselsY = -450.0f;
// Buttons 400 wide at 210 either side leave 20 between them, and their outer edges at 410 stay
// inside the card's 450.
constexpr float kCarouselsX = 210.0f;
constexpr Vec2 kCarouselButton{400.0f, 112.0f};
// Share at the card's top right, beside the character; what became of the
// picture under the card, over the ad banner.
constexpr Vec2 kShareAt{280.0f, 500.0f};
// At x 280 this width reaches from 155 to 405: 30 clear of the character, which ends at 125, and
// 45 inside the card's side.
constexpr Vec2 kShare{250.0f, 96.0f};
// Works out as 60 - 590 - 100 = -630. The note, 120 high, then runs from -570 to -690: 40 below
// the card, and 115 above a banner whose top is at -960 + 155 = -805. It follows the card if that
// is moved or resized.
constexpr float kNoteY = kCardY - kCard.y * 0.5f - 100.0f;
constexpr Vec2 kNote{980.0f, 120.0f};

// Places a centred row of the card, with `y` counted from the card's middle. Things beside the
// middle, such as Share and the carousel buttons, are placed without it.
RectTransform& onCard(World& world, const char* name, SceneObject& card, float y, Vec2 size) {
    return uikit::place(world, name, &card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, size);
}

// A label of the card that RunResult writes.
ui::Text& line(World& world, const char* name, SceneObject& card, float y, Vec2 size, float font,
               Color color) {
    // Wrapping is off because the rows are spaced for a single line; a second one would run into
    // the row below.
    ui::Text& text = uikit::label(onCard(world, name, card, y, size), font, color);
    text.shadowOffset = {};
    text.wrap = false;
    return text;
}

// The ribbon of a new best, which swells now and then to catch the eye.
SceneObject& newBestRibbon(World& world, SceneObject& card) {
    // The ribbon is 120 narrower than the best line whose place it takes, 680 against 800.
    RectTransform& ribbon = onCard(world, "NewBest", card, kBestY, {kBest.x - 120.0f, kBest.y});
    uikit::panel(ribbon, kColors.playFace, kBest.y * 0.5f);
    uikit::translated(world, "Text", ribbon.sceneObject(), textid::NewBest, {0.0f, 3.0f},
                      {kBest.x - 140.0f, kBest.y - 10.0f}, 60.0f, kColors.playInk)
        .shadowOffset = {};
    auto& animator = ribbon.sceneObject().addComponent<Animator>();
    // The ribbon swells on unscaled time, so slowing or stopping the game's clock behind the
    // screen doesn't hold it still.
    animator.unscaledTime = true;
    // The empty path means the ribbon itself. It grows to 1.08 at half a second, is back at 1
    // after a second and rests for another, so it swells once in two seconds. The last key matches
    // the first, so the loop closes without a jump.
    animator.addState(looks::looping(
        "Pulse",
        {{"",
          {{key(0.0f, {}, 1.0f, 1.0f, Ease::InOutSine), key(0.5f, {}, 1.08f, 1.0f, Ease::InOutSine),
            key(1.0f, {}, 1.0f, 1.0f, Ease::InOutSine), key(2.0f, {}, 1.0f, 1.0f, Ease::Linear)}}}}));
    ribbon.sceneObject().setActive(false);
    return ribbon.sceneObject();
}

// Both carousel buttons come from here, so they keep one height, face and label size and differ
// only in side and words. The label is 40 narrower and 20 lower than the button, which keeps it
// off the round ends.
ui::Button& carouselButton(World& world, SceneObject& card, const char* name, float x,
                           std::string_view textId) {
    ui::Button& button = uikit::button(world, name, card, {x, kCarouselsY}, kCarouselButton,
                                       kColors.quietFace, kCarouselButton.y * 0.5f);
    uikit::translated(world, "Text", button.sceneObject(), textId, {0.0f, 3.0f},
                      kCarouselButton - Vec2{40.0f, 20.0f}, 48.0f, kColors.cardInk)
        .shadowOffset = {};
    return button;
}

}  // namespace

ResultScreen buildResultScreen(World& world, SceneObject& canvas, const GameSession& session) {
    RectTransform& rt = RectTransform::create(world, "DefeatScreen", &canvas);
    rt.stretch();
    SceneObject& screen = rt.sceneObject();
    // The veil is made before the card so that it dims the game and not the card.
    uikit::veil(world, "Veil", screen, kColors.veil);
    SceneObject& card =
        uikit::card(world, "Card", screen, {0.0f, kCardY}, kCard, kColors.card, kColors.cardEdge, 70.0f);
    // The chosen character is read once, while the screen is built. A choice made afterwards
    // doesn't change this picture by itself.
    uikit::icon(world, "Character", card, chosenCharacter(session.progress).blink.c_str(),
                {0.0f, kCharacterY}, kCharacter);

    auto& result = screen.addComponent<RunResult>();
    result.title = line(world, "Title", card, kTitleY, kTitle, 80.0f, kColors.cardInk);
    // A challenge's title carries its score.
    result.title->minFontSize = 56.0f;
    uikit::translated(world, "Caption", card, textid::Score, {0.0f, kCaptionY}, {420.0f, 60.0f}, 44.0f,
                      kColors.softInk, "body")
        .shadowOffset = {};
    result.score = line(world, "Score", card, kScoreY, kScore, 150.0f, kColors.cardInk);
    result.best = line(world, "Best", card, kBestY, kBest, 48.0f, kColors.softInk);
    result.newBest = newBestRibbon(world, card);

    ui::Text& timing = line(world, "Timing", card, kTimingY, {820.0f, 70.0f}, 40.0f, kColors.softInk);
    // TimingLine sits on the very object whose text it writes, so the two are shown, hidden and
    // destroyed together.
    timing.sceneObject().addComponent<TimingLine>().text = timing;

    ui::Button& again = uikit::button(world, "PlayAgain", card, {0.0f, kPlayAgainY}, kPlayAgain,
                                      kColors.playFace, kPlayAgain.y * 0.5f);
    uikit::translated(world, "Text", again.sceneObject(), textid::Restart, {0.0f, 4.0f}, {620.0f, 110.0f},
                      56.0f, kColors.playInk)
        .shadowOffset = {};
    ui::Button& characters =
        carouselButton(world, card, "ResultCharacters", -kCarouselsX, textid::Characters);
    ui::Button& levels = carouselButton(world, card, "ResultLevels", kCarouselsX, textid::Levels);

    ui::Button& share =
        uikit::button(world, "ShareRun", card, kShareAt, kShare, kColors.quietFace, kShare.y * 0.5f);
    uikit::translated(world, "Text", share.sceneObject(), textid::Share, {0.0f, 3.0f},
                      kShare - Vec2{10.0f, 20.0f}, 40.0f, kColors.cardInk)
        .shadowOffset = {};
    // The note hangs on the screen and not on the card, which is why kNoteY already includes the
    // card's own offset.
    RectTransform& notePill =
        uikit::place(world, "ShareNote", &screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kNoteY}, kNote);
    uikit::panel(notePill, kColors.quietFace, 30.0f);
    ui::Text& note = uikit::label(uikit::place(world, "Text", &notePill.sceneObject(), {0.5f, 0.5f},
                                               {0.5f, 0.5f}, {}, kNote - Vec2{40.0f, 16.0f}),
                                  34.0f, kColors.cardInk);
    note.font = "body";
    note.shadowOffset = {};
    // There is nothing to say until Share is pressed.
    notePill.sceneObject().setActive(false);
    // The world is captured by reference and so has to outlive the button. The note's objects are
    // held as Refs and tested, since they may be gone by the time of a press.
    share.onClick.addListener(
        [&world, pill = Ref<SceneObject>(&notePill.sceneObject()), text = Ref<ui::Text>(&note)] {
            // An empty answer hides the note, and any other shows it, so each press replaces what
            // the last one left. The words are set before the note appears, so old ones don't
            // show.
            const std::string said = shareRun(world);
            if (text) text->text = said;
            if (pill) pill->setActive(!said.empty());
        });
    screen.setActive(false);
    return {screen, again, characters, levels, share};
}

}  // namespace dj
