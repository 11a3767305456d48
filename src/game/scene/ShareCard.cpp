/*
 * Turns the run that just ended into a picture, a line of text and a challenge link, and passes
 * them to the share service. shareRun first collects every word, number and sprite name into one
 * CardContent; drawCard then paints from that copy alone when the service calls the request's draw
 * function. The service's result decides what is logged and which line, if any, goes back to the
 * screen.
 */
#include "game/scene/ShareCard.h"

#include <algorithm>
#include <string>

#include "engine/device/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/World.h"
#include "engine/services/ShareService.h"
#include "game/core/GameSession.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"
#include "game/player/DefeatManager.h"
#include "game/replay/Challenge.h"
#include "game/scene/ChosenItems.h"
#include "game/scene/SceneArt.h"

namespace dj {

namespace {

// The picture: 4:5, as most feeds show a picture whole.
constexpr int kWidth = 1080;
constexpr int kHeight = 1350;

// Only the first "%s" is replaced, and a text without one comes back unchanged. The inserted words
// are not searched again, so a "%s" within them stays as it is.
std::string filled(std::string text, const std::string& with) {
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, with);
    return text;
}

// What the picture shows, in words and sprite names, so that drawing it
// needs nothing of the scene.
struct CardContent {
    // Owned strings, so a copy of the content stays valid whatever happens to the level and
    // character entries it was filled from.
    std::string title, scoreCaption, bestCaption, challengeLine, link;
    std::string background, ground, startPlatform, character;
    Color sky;
    int score = 0;
    int best = 0;
};

TextStyle style(const char* font, float pixels, Color color) {
    TextStyle text;
    text.font = font;
    text.pixelSize = pixels;
    text.color = color;
    return text;
}

// Paints from back to front, so the order of calls decides what covers what. The ground and the
// pill are measured from the bottom edge, while the title, card, platform and character have fixed
// heights chosen for 1350 pixels; another picture height means moving those by hand.
void drawCard(RenderBackend& r, const CardContent& c) {
    const float w = static_cast<float>(r.width());
    const float h = static_cast<float>(r.height());
    // At 1080 wide the backdrop is 1920 high, so its lower 570 pixels fall outside the picture.
    // The sky colour goes down first, beneath it.
    r.fillRect({0, 0, w, h}, c.sky);
    // The world's backdrop fills the picture's width, its ground at the bottom.
    r.drawSprite(c.background, {0, 0, w, w * 16.0f / 9.0f});
    // Starts at 1090 and is 300 high, so 40 pixels of it run off the bottom edge.
    r.drawSprite(c.ground, {0, h - 260.0f, w, 300.0f});

    TextStyle title = style(art::kTitleFont, 140.0f, art::kPalette.ink);
    title.shadowOffset = {0.0f, 8.0f};
    r.drawText(c.title, {w * 0.5f, 130.0f}, title);

    // The card with the run's numbers.
    const PixelRect card{90.0f, 250.0f, w - 180.0f, 380.0f};
    // The same shape 12 pixels lower, painted first, so that only a strip of it shows as the
    // card's lower edge.
    r.fillRoundedRect({card.x, card.y + 12.0f, card.w, card.h}, 60.0f, art::kScreens.cardEdge);
    r.fillRoundedRect(card, 60.0f, art::kScreens.card);
    TextStyle caption = style("body", 48.0f, art::kScreens.softInk);
    r.drawText(c.scoreCaption, {w * 0.5f, card.y + 70.0f}, caption);
    TextStyle score = style(art::kTitleFont, 170.0f, art::kScreens.cardInk);
    r.drawText(std::to_string(c.score), {w * 0.5f, card.y + 185.0f}, score);
    TextStyle best = style(art::kTitleFont, 56.0f, art::kScreens.softInk);
    r.drawText(c.bestCaption + ": " + std::to_string(c.best), {w * 0.5f, card.y + 315.0f}, best);

    // The character on the world's start platform.
    r.drawSprite(c.startPlatform, {w * 0.5f - 260.0f, 1020.0f, 520.0f, 150.0f});
    // The figure's box ends at 1030, 10 pixels below the platform's top at 1020, and it is painted
    // after the platform so that it stands in front.
    r.drawSprite(c.character, {w * 0.5f - 170.0f, 690.0f, 340.0f, 340.0f});

    // The challenge: the score to beat and where to take it.
    const PixelRect pill{60.0f, h - 190.0f, w - 120.0f, 150.0f};
    // The radius is half the pill's height, which makes its ends full half circles.
    r.fillRoundedRect(pill, 75.0f, art::kPalette.bestPanel);
    TextStyle beat = style(art::kTitleFont, 60.0f, art::kPalette.goldInk);
    r.drawText(c.challengeLine, {w * 0.5f, pill.y + 52.0f}, beat);
    TextStyle link = style("body", 30.0f, art::kPalette.ink);
    r.drawText(c.link, {w * 0.5f, pill.y + 110.0f}, link);
}

}  // namespace

std::string shareRun(World& world) {
    SceneObject* canvas = world.findWithTag("UiManager");
    const DefeatManager* defeat = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
    const GameSession* session = GameSession::of(world);
    // Without a finished run or a session there is nothing to share: the screen gets an empty
    // line, and neither the log nor the service is touched.
    if (!defeat || !defeat->outcome() || !session) return {};
    const RunOutcome& run = *defeat->outcome();
    // A run of no points sets no challenge: its link plays its platforms for 1.
    const Challenge challenge{run.seed, run.score > 0 ? run.score : 1};
    // The challenge's score, not the run's: after a run of 0 the card shows 0 while the challenge
    // line asks for 1.
    const std::string score = std::to_string(challenge.score);

    CardContent content;
    content.title = TranslatorManager::Text(world, textid::GameTitle);
    content.scoreCaption = TranslatorManager::Text(world, textid::Score);
    content.bestCaption = TranslatorManager::Text(world, textid::Best);
    content.challengeLine = filled(TranslatorManager::Text(world, textid::ChallengeBeat), score);
    content.link = challengeLink(challenge);
    const LevelWorld& level = chosenLevel(session->progress);
    const CharacterEntry& character = chosenCharacter(session->progress);
    content.background = level.background;
    content.ground = level.ground;
    content.startPlatform = level.startPlatform;
    content.sky = level.sky;
    content.character = character.jump;
    content.score = run.score;
    // Keeps the best from standing below the score beside it: a best of 40 with a score of 55
    // shows 55.
    content.best = std::max(run.best, run.score);

    ShareRequest request;
    request.title = content.title;
    request.text = filled(TranslatorManager::Text(world, textid::ShareText), std::to_string(run.score));
    request.link = content.link;
    request.width = kWidth;
    request.height = kHeight;
    // The content is captured by value, so the request carries all it draws and does not depend on
    // this function's locals.
    request.draw = [content](RenderBackend& target) { drawCard(target, content); };

    const ShareResult result = world.share().share(request);
    const std::string taking =
        "the challenge: --challenge " + challengeText(challenge) + ", or " + content.link;
    std::string shown;
    switch (result.state) {
        case ShareResult::State::Saved:
            world.log().info("the run's picture is saved as " + result.where + "; " + taking);
            // The screen prefers the wording meant for showing and falls back to the plain place
            // when that is empty; the log gets the plain place.
            shown = filled(TranslatorManager::Text(world, textid::ShareSaved),
                           result.shownWhere.empty() ? result.where : result.shownWhere);
            break;
        case ShareResult::State::Handed:
            world.log().info("the run's picture is handed on; " + taking);
            break;
        case ShareResult::State::Failed:
            // The reason goes to the log only; the screen gets a general translated line.
            world.log().error("the run's picture could not be shared: " + result.why);
            shown = TranslatorManager::Text(world, textid::ShareFailed);
            break;
    }
    return shown;
}

}  // namespace dj
