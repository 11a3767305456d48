/*
 * Turns the outcome held by the DefeatManager into the result screen's texts each time the
 * component is enabled. It first picks the keys of the title and the best line from the kind of
 * run, then writes to whichever references are set.
 */
#include "game/hud/RunResult.h"

#include <string>

#include "engine/scene/World.h"
#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"
#include "game/player/DefeatManager.h"

namespace dj {

namespace {
// Fills the first "%s" only; a text without one comes back unchanged. "Best: %s" with 42 gives
// "Best: 42".
std::string filled(std::string text, int number) {
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}
}  // namespace

void RunResult::onEnable() {
    SceneObject* canvas = world().findWithTag("UiManager");
    const DefeatManager* defeat = canvas ? canvas->getComponent<DefeatManager>() : nullptr;
    // The outcome must be there before this object is enabled, or the old texts stay.
    if (!defeat || !defeat->outcome()) return;
    const RunOutcome& run = *defeat->outcome();
    // Daily is tested first, here and for the best line, so a run both daily and slower counts as
    // daily.
    const std::string_view titleId = run.daily()  ? textid::DailyClimb
                                     : run.slower ? textid::SlowerMark
                                                  : textid::GameOver;
    const std::string_view bestId = run.daily()  ? textid::DailyBest
                                    : run.slower ? textid::SlowerBestScore
                                                 : textid::ScoreTop;
    if (title) {
        // On a challenge's platforms the title says how it went.
        if (run.challenge > 0)
            title->text =
                filled(TranslatorManager::Text(
                           world(), run.challengeBeaten() ? textid::ChallengeBeaten : textid::ChallengeBeat),
                       run.challenge);
        else
            title->text = TranslatorManager::Text(world(), titleId);
    }
    if (score) score->text = std::to_string(run.score);
    if (newBest) newBest->setActive(run.newBest);
    if (best)
        best->text = run.newBest ? std::string() : filled(TranslatorManager::Text(world(), bestId), run.best);
}

void RunResult::wiring(Wiring& wiring) const {
    wiring.need("title", title).need("score", score).need("best", best).need("newBest", newBest);
}

}  // namespace dj
