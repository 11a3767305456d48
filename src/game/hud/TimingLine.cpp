/*
 * Builds the timing line by filling the two "%s" marks of a translated text in turn, and writes it
 * when the component is enabled.
 */
#include "game/hud/TimingLine.h"

#include <cmath>

#include "engine/scene/World.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"
#include "game/player/Controller.h"
#include "game/player/TapTiming.h"
#include "game/player/TimingPhrase.h"

namespace dj {

namespace {
void fill(std::string& text, const std::string& with) {
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, with);
}
}  // namespace

std::string TimingLine::lineFor(World& world, const TapTimings& timings) {
    if (timings.empty()) return {};
    // The mean is in milliseconds, the phrase takes seconds: 12 ms goes in as 0.012.
    const std::string side = timingPhrase(world, timings.meanMs() / 1000.0);
    std::string line = TranslatorManager::Text(world, textid::TimingAverage);
    // Each call fills the first mark left, so the average must come before the spread.
    fill(line, side);
    fill(line, std::to_string(std::lround(timings.sdMs())));
    return line;
}

void TimingLine::onEnable() {
    if (!text) return;
    SceneObject* player = world().findWithTag("Player");
    const Controller* controller = player ? player->getComponent<Controller>() : nullptr;
    // Without a controller the old line is cleared.
    text->text = controller ? lineFor(world(), controller->tapTimings()) : std::string{};
}

}  // namespace dj
