/*
 * Puts a tap's offset into translated words, rounded by timingText() to whole milliseconds.
 */
#include "game/player/TimingPhrase.h"

#include "game/core/TranslationKeys.h"
#include "game/core/TranslatorManager.h"
#include "game/player/TapTiming.h"

namespace dj {

std::string timingPhrase(World& world, double seconds) {
    const TimingText t = timingText(seconds);
    if (t.ms == 0) return TranslatorManager::Text(world, textid::TimingOnTime);
    std::string text = TranslatorManager::Text(world, t.early ? textid::TimingEarly : textid::TimingLate);
    // A translation without "%s" is returned as it stands, without the number.
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, std::to_string(t.ms));
    return text;
}

}  // namespace dj
