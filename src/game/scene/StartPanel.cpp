#include "game/scene/StartPanel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/GameSession.h"
#include "game/core/TranslationKeys.h"
#include "game/core/Translator.h"
#include "game/core/TranslatorManager.h"
#include "game/player/DefeatManager.h"
#include "game/scene/LookKeys.h"
#include "game/scene/SceneArt.h"
#include "game/scene/UiKit.h"

namespace dj {

namespace {

using looks::key;
using ui::RectTransform;
constexpr const art::ScreenPalette& kColors = art::kScreens;

// In reference canvas units. The player waits about 290 under the middle of
// the view, its figure some 120 either way of that: the play button stands
// clear above it and the video button over the ground below it, clear of the
// ad banner's 155 at the bottom.
constexpr float kTitleFromTop = 372.0f;  // under the settings button
constexpr Vec2 kTitle{960.0f, 200.0f};
constexpr float kPlayY = 130.0f;  // from the middle
constexpr Vec2 kPlay{600.0f, 180.0f};
constexpr float kChallengeY = -65.0f;       // from the middle: under the play button, over the player
constexpr Vec2 kChallenge{460.0f, 110.0f};  // between the Characters and Worlds buttons
constexpr float kVideoY = 330.0f;           // from the bottom
constexpr Vec2 kVideo{820.0f, 136.0f};

// A state that plays in real time and loops its look on the object itself.
void loopInRealTime(SceneObject& object, const char* state, std::vector<LookKey> keys) {
    auto& animator = object.addComponent<Animator>();
    animator.unscaledTime = true;
    animator.addState(looks::looping(state, {{"", {std::move(keys)}}}));
}

void title(World& world, SceneObject& panel) {
    RectTransform& rt =
        uikit::place(world, "Title", &panel, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -kTitleFromTop}, kTitle);
    ui::Text& text = uikit::label(rt, 150.0f, art::kPalette.ink);
    text.shadowOffset = {0.0f, -9.0f};
    text.wrap = false;
    uikit::translate(text, textid::GameTitle);
    loopInRealTime(
        rt.sceneObject(), "Float",
        {key(0.0f, {}, 1.0f, 1.0f, Ease::InOutSine), key(1.4f, {0.0f, 14.0f}, 1.0f, 1.0f, Ease::InOutSine),
         key(2.8f, {}, 1.0f, 1.0f, Ease::InOutSine)});
}

ui::Button& playButton(World& world, SceneObject& panel) {
    ui::Button& play =
        uikit::button(world, "resumeBtn", panel, {0.0f, kPlayY}, kPlay, kColors.playFace, kPlay.y * 0.5f);
    SceneObject& face = play.sceneObject();
    // A round dark badge with the play sign at the left end, the word in the rest.
    constexpr float badge = kPlay.y - 36.0f;
    RectTransform& disc = uikit::place(world, "Badge", &face, {0.0f, 0.5f}, {0.5f, 0.5f},
                                       {kPlay.y * 0.5f, 0.0f}, {badge, badge});
    uikit::panel(disc, kColors.playInk, badge * 0.5f);
    uikit::icon(world, "PlayIcon", disc.sceneObject(), art::kHud.play, {6.0f, 0.0f}, {84.0f, 84.0f});
    ui::Text& text = uikit::translated(world, "Text", face, textid::Play, {kPlay.y * 0.5f, 4.0f},
                                       {380.0f, 130.0f}, 84.0f, kColors.playInk);
    text.shadowOffset = {};
    loopInRealTime(face, "Breathe",
                   {key(0.0f, {}, 1.0f, 1.0f, Ease::InOutSine), key(0.7f, {}, 1.05f, 1.0f, Ease::InOutSine),
                    key(1.4f, {}, 1.0f, 1.0f, Ease::InOutSine)});
    return play;
}

ui::Button& videoButton(World& world, SceneObject& panel) {
    ui::Button& video = uikit::button(world, "adBtn", panel, {0.0f, kVideoY}, kVideo, kColors.videoFace,
                                      kVideo.y * 0.5f, {0.5f, 0.0f});
    SceneObject& face = video.sceneObject();
    uikit::icon(world, "VideoIcon", face, art::kHud.video, {-kVideo.x * 0.5f + 90.0f, 0.0f}, {96.0f, 80.0f});
    uikit::translated(world, "Text", face, textid::VideoStars, {-30.0f, 2.0f}, {440.0f, 110.0f}, 50.0f,
                      art::kPalette.ink);
    RectTransform& reward =
        uikit::place(world, "Reward", &face, {1.0f, 0.5f}, {1.0f, 0.5f}, {-108.0f, 2.0f}, {120.0f, 100.0f});
    ui::Text& plus = uikit::label(reward, 56.0f, art::kPalette.goldInk);
    plus.text = "+" + std::to_string(DefeatManager::kVideoStars);
    plus.alignment = TextAlign::Right;
    plus.wrap = false;
    uikit::icon(world, "Star", face, art::kHud.star, {-58.0f, 2.0f}, {72.0f, 72.0f}, {1.0f, 0.5f});
    return video;
}

// On a challenge's platforms, the score to beat under the play button.
void challengeLine(World& world, SceneObject& panel, int score) {
    RectTransform& pill =
        uikit::place(world, "Challenge", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, kChallengeY}, kChallenge);
    uikit::panel(pill, art::kPalette.bestPanel, kChallenge.y * 0.5f);
    RectTransform& line = uikit::place(world, "Text", &pill.sceneObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                       {0.0f, 2.0f}, kChallenge - Vec2{40.0f, 20.0f});
    ui::Text& text = uikit::label(line, 64.0f, art::kPalette.goldInk);
    text.wrap = false;
    text.text = TranslatorManager::Text(world, textid::ChallengeBeat);
    if (const auto at = text.text.find("%s"); at != std::string::npos)
        text.text.replace(at, 2, std::to_string(score));
}

}  // namespace

StartPanel buildStartPanel(World& world, SceneObject& canvas) {
    RectTransform& panel = RectTransform::create(world, "StartPanel", &canvas);
    panel.stretch();
    title(world, panel.sceneObject());
    ui::Button& play = playButton(world, panel.sceneObject());
    ui::Button& video = videoButton(world, panel.sceneObject());
    if (const GameSession* session = GameSession::of(world); session && session->challengeScore() > 0)
        challengeLine(world, panel.sceneObject(), session->challengeScore());
    return {panel.sceneObject(), play, video};
}

}  // namespace dj
