#include "game/scene/DefeatScreens.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/art/GameSounds.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"
#include "game/hud/Notice.h"
#include "game/hud/UiManager.h"
#include "game/player/AdDefeatManager.h"
#include "game/scene/LookKeys.h"
#include "game/scene/SceneArt.h"
#include "game/scene/UiKit.h"

namespace dj {

namespace {

using looks::key;
using ui::RectTransform;
constexpr const art::ScreenPalette& kColors = art::kScreens;

// In reference canvas units, around the middle of the screen; the cards stay
// clear of the ad banner along the bottom 155 units. The countdown's disc
// stands at the left of the revived character, who waits above the middle
// (120 to 160 units to either side of it on every shape), under the
// messages, and away from the right, where the combo label of the landing
// after its "GO!" goes.
constexpr Vec2 kCountdownAt{-330.0f, 320.0f};
constexpr Vec2 kCountdownDisc{240.0f, 240.0f};
constexpr Vec2 kCountdownNumber{300.0f, 200.0f};
constexpr float kCountdownFont = 170.0f;

constexpr Vec2 kOfferCard{920.0f, 1100.0f};
constexpr float kOfferCardY = -60.0f;   // under the messages of the run
constexpr float kOfferTitleY = 440.0f;  // from the card's middle
constexpr float kOfferQuestionY = 285.0f;
// The ring shares this centre with the button: its dots reach 214 units out, so its top is at 194,
// just under the question's box, which ends at 285 - 85 = 200.
constexpr float kWatchY = -20.0f;
// A radius of 150 grows to 159 at the height of the breathing, still inside the dots' inner edge
// at 200 - 14 = 186.
constexpr float kWatchSize = 300.0f;
constexpr float kRingRadius = 200.0f;
constexpr int kRingDots = 24;
constexpr float kDotSize = 28.0f;
constexpr float kDotFade = 0.16f;  // seconds each dot takes to go out
constexpr float kWatchLabelY = -265.0f;
constexpr float kCloseY = -430.0f;
constexpr Vec2 kClose{660.0f, 112.0f};

// The notice low on the screen, over the start panel's video button and
// clear of the banner.
constexpr float kNoticeY = 520.0f;  // from the bottom
constexpr Vec2 kNotice{900.0f, 150.0f};

// Centres a translated line at `y` from the middle of `card`, which may also be a button's face,
// and removes the text's shadow.
ui::Text& cardText(World& world, SceneObject& card, const char* name, std::string_view textId, float y,
                   Vec2 size, float fontSize, Color color, const char* font = "title") {
    ui::Text& text = uikit::translated(world, name, card, textId, {0.0f, y}, size, fontSize, color, font);
    text.shadowOffset = {};
    return text;
}

// The number pops in large and settles with each second, on a disc that
// swells a little with it; both in real time, with the countdown's seconds.
void animateCountdown(SceneObject& countdown) {
    auto& animator = countdown.addComponent<Animator>();
    animator.unscaledTime = true;
    // Both tracks end at 1.0, so that one loop lasts one second, the countdown's step. The number
    // starts at 1.7 times its size and unseen, is settled by 0.22 s, and from 0.8 s shrinks to
    // 0.92 and dims to 0.85 before the next beat.
    animator.addState(looks::looping(
        "Beat", {{"",
                  {{key(0.0f, {}, 1.1f, 1.0f, Ease::OutQuad), key(0.3f, {}, 1.0f, 1.0f, Ease::Linear),
                    key(1.0f, {}, 1.0f, 1.0f, Ease::Linear)}}},
                 {"Number",
                  {{key(0.0f, {}, 1.7f, 0.0f, Ease::OutBack), key(0.22f, {}, 1.0f, 1.0f, Ease::Linear),
                    key(0.8f, {}, 1.0f, 1.0f, Ease::InQuad), key(1.0f, {}, 0.92f, 0.85f, Ease::Linear)}}}}));
}

SceneObject& countdown(World& world, SceneObject& canvas) {
    RectTransform& disc = uikit::place(world, "ContinueCountdown", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f},
                                       kCountdownAt, kCountdownDisc);
    uikit::panel(disc, art::kPalette.bestPanel, kCountdownDisc.x * 0.5f);
    RectTransform& number = uikit::place(world, "Number", &disc.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                         {0.0f, 8.0f}, kCountdownNumber);
    ui::Text& text = uikit::label(number, kCountdownFont, art::kPalette.ink);
    text.shadowOffset = {0.0f, -12.0f};
    text.wrap = false;
    animateCountdown(disc.sceneObject());
    disc.sceneObject().setActive(false);
    return disc.sceneObject();
}

// Dot i sits at the clock's (i + 0.5) / kRingDots and goes out, shrinking,
// in its share of the offer's time: the ring empties clockwise from the top.
void timeRing(World& world, SceneObject& card) {
    RectTransform& ring = uikit::place(world, "TimeRing", &card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kWatchY},
                                       {2.0f * kRingRadius + kDotSize, 2.0f * kRingRadius + kDotSize});
    std::vector<LookTrack> tracks;
    // Taken from the manager's own constant, so that a changed offer length changes the ring with
    // it.
    const float total = static_cast<float>(AdDefeatManager::kOfferSeconds);
    for (int i = 0; i < kRingDots; ++i) {
        const float turn = (static_cast<float>(i) + 0.5f) / static_cast<float>(kRingDots);
        // Starts at a quarter turn, the top, and subtracts to go clockwise: dot 0 has turn 0.5 /
        // 24 and sits at 90 - 7.5 = 82.5 degrees, dot 6 at -7.5.
        const float angle = 1.5707963f - turn * 6.2831853f;
        const std::string name = "Dot_" + std::to_string(i);
        RectTransform& dot = uikit::place(
            world, name.c_str(), &ring.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
            {kRingRadius * std::cos(angle), kRingRadius * std::sin(angle)}, {kDotSize, kDotSize});
        uikit::panel(dot, kColors.timeLeft, kDotSize * 0.5f);
        // The end of the dot's share: total / 24 for dot 0, the full total for dot 23. The fade
        // starts kDotFade earlier, so the offer must last more than 24 * 0.16 = 3.84 s, or dot 0's
        // second key would come no later than its first.
        const float out = total * static_cast<float>(i + 1) / static_cast<float>(kRingDots);
        // A spent dot stays in place at 55% of its size in the timeGone colour, so the ring keeps
        // its outline.
        Look gone{{}, {0.55f, 0.55f}, 0.0f, 1.0f, kColors.timeGone};
        Look lit{};
        tracks.push_back(
            {name,
             {{{0.0f, lit, Ease::Linear}, {out - kDotFade, lit, Ease::InQuad}, {out, gone, Ease::Linear}}}});
    }
    auto& animator = ring.sceneObject().addComponent<Animator>();
    animator.unscaledTime = true;
    animator.addState(looks::once("Running", std::move(tracks)));
}

ui::Button& watchButton(World& world, SceneObject& card) {
    ui::Button& watch = uikit::button(world, "WatchBtn", card, {0.0f, kWatchY}, {kWatchSize, kWatchSize},
                                      kColors.playFace, kWatchSize * 0.5f);
    uikit::icon(world, "VideoIcon", watch.sceneObject(), art::kHud.video, {6.0f, 0.0f}, {156.0f, 130.0f})
        .color = kColors.playInk;
    auto& animator = watch.sceneObject().addComponent<Animator>();
    animator.unscaledTime = true;
    // Swells by 6% and returns within one second; equal first and last keys keep the loop free of
    // a jump.
    animator.addState(looks::looping("Breathe", {{"",
                                                  {{key(0.0f, {}, 1.0f, 1.0f, Ease::InOutSine),
                                                    key(0.5f, {}, 1.06f, 1.0f, Ease::InOutSine),
                                                    key(1.0f, {}, 1.0f, 1.0f, Ease::InOutSine)}}}}));
    return watch;
}

// A text of the card with the price of a continue in its "%s"; the scene is
// built in the session's language, so it is filled at once.
ui::Text& pricedText(World& world, SceneObject& parent, const char* name, std::string_view textId, float y,
                     Vec2 size, float fontSize, Color color, const char* font) {
    ui::Text& text = uikit::label(
        uikit::place(world, name, &parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, size), fontSize, color);
    text.font = font;
    text.minFontSize = fontSize * 0.6f;
    text.shadowOffset = {};
    std::string line = TranslatorManager::Text(world, textId);
    if (const auto at = line.find("%s"); at != std::string::npos)
        line.replace(at, 2, std::to_string(AdDefeatManager::kContinueStars));
    text.text = line;
    return text;
}

// The content of one way to continue, over the whole card.
SceneObject& wayGroup(World& world, SceneObject& card, const char* name) {
    RectTransform& group = RectTransform::create(world, name, &card);
    group.stretch();
    return group.sceneObject();
}

ui::Button& starsButton(World& world, SceneObject& group) {
    ui::Button& pay = uikit::button(world, "StarsBtn", group, {0.0f, kWatchY}, {kWatchSize, kWatchSize},
                                    kColors.playFace, kWatchSize * 0.5f);
    uikit::icon(world, "StarIcon", pay.sceneObject(), art::kHud.star, {0.0f, 26.0f}, {150.0f, 150.0f});
    RectTransform& price = uikit::place(world, "Price", &pay.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                        {0.0f, -84.0f}, {200.0f, 80.0f});
    ui::Text& number = uikit::label(price, 64.0f, kColors.playInk);
    number.shadowOffset = {};
    number.wrap = false;
    number.text = std::to_string(AdDefeatManager::kContinueStars);
    return pay;
}

// Where the button would be: the video's sign, dimmed, that nothing can be pressed.
void noWayDisc(World& world, SceneObject& group) {
    RectTransform& disc = uikit::place(world, "NoWayDisc", &group, {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0.0f, kWatchY}, {kWatchSize, kWatchSize});
    uikit::panel(disc, kColors.quietFace, kWatchSize * 0.5f);
    uikit::icon(world, "VideoIcon", disc.sceneObject(), art::kHud.video, {6.0f, 0.0f}, {156.0f, 130.0f})
        .color = kColors.timeGone;
}

struct OfferWays {
    SceneObject& video;
    SceneObject& stars;
    SceneObject& none;
    ui::Button& watch;
    ui::Button& pay;
};

OfferWays offerWays(World& world, SceneObject& card) {
    SceneObject& video = wayGroup(world, card, "VideoWay");
    cardText(world, video, "Question", textid::ContinueQuestion, kOfferQuestionY, {820.0f, 170.0f}, 46.0f,
             kColors.softInk, "body");
    ui::Button& watch = watchButton(world, video);
    cardText(world, video, "WatchLabel", textid::WatchVideo, kWatchLabelY, {700.0f, 130.0f}, 48.0f,
             kColors.cardInk);

    SceneObject& stars = wayGroup(world, card, "StarsWay");
    pricedText(world, stars, "Question", textid::ContinueForStars, kOfferQuestionY, {820.0f, 170.0f}, 46.0f,
               kColors.softInk, "body");
    ui::Button& pay = starsButton(world, stars);
    pricedText(world, stars, "StarsLabel", textid::StarsContinue, kWatchLabelY, {700.0f, 130.0f}, 48.0f,
               kColors.cardInk, "title");
    stars.setActive(false);

    SceneObject& none = wayGroup(world, card, "NoWay");
    pricedText(world, none, "Question", textid::NoContinue, kOfferQuestionY, {820.0f, 170.0f}, 46.0f,
               kColors.softInk, "body");
    noWayDisc(world, none);
    none.setActive(false);
    return {video, stars, none, watch, pay};
}

SceneObject& offerScreen(World& world, SceneObject& canvas, AdDefeatManager*& offer,
                         const GameSounds& sounds) {
    RectTransform& screen = RectTransform::create(world, "AdDefeatScreen", &canvas);
    screen.stretch();
    uikit::veil(world, "Veil", screen.sceneObject(), kColors.veil);
    SceneObject& card = uikit::card(world, "Card", screen.sceneObject(), {0.0f, kOfferCardY}, kOfferCard,
                                    kColors.card, kColors.cardEdge, 70.0f);
    cardText(world, card, "Title", textid::ContinueTitle, kOfferTitleY, {840.0f, 130.0f}, 96.0f,
             kColors.cardInk);
    timeRing(world, card);
    const OfferWays ways = offerWays(world, card);
    ui::Button& close =
        uikit::button(world, "adClose", card, {0.0f, kCloseY}, kClose, kColors.quietFace, kClose.y * 0.5f);
    cardText(world, close.sceneObject(), "Text", textid::NoThanks, 2.0f, {640.0f, 90.0f}, 44.0f,
             kColors.softInk);

    // Its sound starts as it shows: the theme, softer, on the screen, which
    // stays up through the video and the countdown, and the clock on the
    // card, which goes with the offer's content.
    auto& music = screen.sceneObject().addComponent<AudioSource>();
    music.clip = sounds.theme;
    music.loop = true;
    music.playOnAwake = true;
    music.setVolume(GameSounds::kOfferThemeVolume);
    auto& clock = card.addComponent<AudioSource>();
    clock.clip = sounds.offerClock;
    clock.loop = true;
    clock.playOnAwake = true;

    auto& manager = screen.sceneObject().addComponent<AdDefeatManager>();
    manager.adClose = close;
    manager.offerMusic = music;
    manager.videoWay = ways.video;
    manager.starsWay = ways.stars;
    manager.noWay = ways.none;
    manager.starsBtn = ways.pay;
    const Ref<AdDefeatManager> self(manager);
    ways.watch.onClick.addListener([self] {
        if (self) self->AdBtnClicked();
    });
    ways.pay.onClick.addListener([self] {
        if (self) self->StarsClicked();
    });
    offer = &manager;
    screen.sceneObject().setActive(false);
    return screen.sceneObject();
}

Notice& noVideoNotice(World& world, SceneObject& canvas) {
    RectTransform& holder = RectTransform::create(world, "NoVideoNotice", &canvas);
    holder.stretch();
    auto& notice = holder.sceneObject().addComponent<Notice>();
    RectTransform& pill = uikit::place(world, "Message", &holder.sceneObject(), {0.5f, 0.0f}, {0.5f, 0.5f},
                                       {0.0f, kNoticeY}, kNotice);
    uikit::panel(pill, kColors.quietFace, kNotice.y * 0.5f);
    uikit::translated(world, "Text", pill.sceneObject(), textid::NoVideo, {0.0f, 2.0f},
                      kNotice - Vec2{40.0f, 20.0f}, 44.0f, kColors.cardInk, "body")
        .shadowOffset = {};
    pill.sceneObject().setActive(false);
    return notice;
}

}  // namespace

DefeatScreens buildDefeatScreens(World& world, SceneObject& canvas, UiManager& hud, const GameSounds& sounds,
                                 const GameSession& session) {
    SceneObject& number = countdown(world, canvas);
    hud.continueCountdown = number;
    const ResultScreen result = buildResultScreen(world, canvas, session);
    AdDefeatManager* offer = nullptr;
    SceneObject& screen = offerScreen(world, canvas, offer, sounds);
    offer->uiManager = hud;
    offer->countdownTickClip = sounds.countdownTick;
    // Over every screen, the start panel's too.
    Notice& notice = noVideoNotice(world, canvas);
    return {number, result, screen, *offer, notice};
}

}  // namespace dj
