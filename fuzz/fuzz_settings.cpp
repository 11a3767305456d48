// Feeds arbitrary bytes to the readers of the settings file and the daily
// bests. What reads, written back, reads as the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/core/PlayerSettings.h"
#include "game/replay/DailyClimb.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto settings = dj::decodeSettings(text)) {
        const auto again = dj::decodeSettings(dj::encodeSettings(settings.value()));
        require(again.ok() && again.value() == settings.value());
    }
    if (const auto days = dj::parseDailyBests(std::string(text))) {
        std::string written;
        for (const auto& [day, best] : days.value()) written += day + " " + std::to_string(best) + "\n";
        const auto again = dj::parseDailyBests(written);
        require(again.ok() && again.value() == days.value());
    }
    return 0;
}
