/*
 * Builds the start panel's daily button and the line on it that shows the day's best. The builder
 * places the caption and an empty text, then hands that text to a small component, which fills it
 * from the session when it starts. The line is worked out only there, so a new best shows once the
 * scene is built again.
 */
#include "game/scene/DailyButton.h"

#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameSession.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"
#include "game/replay/DailyClimb.h"
#include "game/scene/SceneArt.h"
#include "game/scene/UiKit.h"

namespace dj {

namespace {

// In reference canvas units, from the top of the panel: between the name and
// the play button.
constexpr float kDailyFromTop = 575.0f;
constexpr Vec2 kDaily{640.0f, 150.0f};

// The line under the caption: the day's best, or nothing before a first run.
class DailyBestLine : public Component {
  public:
    // Set by buildDailyButton just after the component is added; start() does nothing without it.
    Ref<ui::Text> text;
    void start() override {
        const GameSession* session = GameSession::of(world());
        if (!text || !session) return;
        // While a daily climb is active its own date counts, so a run that goes on past midnight
        // still shows the best of the day it was begun for.
        const std::string day = session->daily.active() ? session->daily.date : localDate();
        const int best = session->dailyBests.best(day);
        if (best <= 0) {
            text->text.clear();
            return;
        }
        std::string line = TranslatorManager::Text(world(), textid::DailyBest);
        // The number takes the place of the two characters "%s": "Best: %s" with 120 becomes
        // "Best: 120". A translation without the mark is shown as it stands.
        if (const auto at = line.find("%s"); at != std::string::npos)
            line.replace(at, 2, std::to_string(best));
        text->text = std::move(line);
    }
};

}  // namespace

ui::Button& buildDailyButton(World& world, SceneObject& panel) {
    constexpr const art::ScreenPalette& colors = art::kScreens;
    ui::Button& daily = uikit::button(world, "dailyBtn", panel, {0.0f, -kDailyFromTop}, kDaily,
                                      colors.videoFace, kDaily.y * 0.5f, {0.5f, 1.0f});
    SceneObject& face = daily.sceneObject();
    uikit::translated(world, "Text", face, textid::DailyClimb, {0.0f, 22.0f}, {560.0f, 70.0f}, 56.0f,
                      art::kPalette.ink);
    ui::RectTransform& line =
        uikit::place(world, "Best", &face, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -40.0f}, {560.0f, 50.0f});
    ui::Text& best = uikit::label(line, 38.0f, art::kPalette.goldInk);
    face.addComponent<DailyBestLine>().text = best;
    // The climb is begun before the reload, so that the scene is built anew with it already set.
    daily.onClick.addListener([&world] {
        beginDailyClimb(world, localDate());
        world.reloadScene(world.activeSceneIndex());
    });
    return daily;
}

}  // namespace dj
