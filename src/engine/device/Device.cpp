#include "engine/device/Device.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace dj {

std::optional<std::string> BasicDevice::readResource(const std::string& path) const {
    // Resources are named by the game, never by outside input; still, keep reads inside the folder.
    if (path.find("..") != std::string::npos) return std::nullopt;
    std::ifstream in(assetsPath_ + "/" + path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

LocalDateTime BasicDevice::localNow() const {
    return fixedNow_ ? *fixedNow_ : systemLocalNow();
}

LocalDateTime BasicDevice::systemLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    LocalDateTime out;
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    // Ticks count local wall-clock time: days since 0001-01-01 plus the time of day.
    const auto days = sys_days(year_month_day(year(out.year), month(static_cast<unsigned>(out.month)),
                                              day(static_cast<unsigned>(out.day))))
                          .time_since_epoch()
                          .count();
    constexpr std::int64_t kDaysFromYear1ToUnixEpoch = 719162;
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    const auto subsecond = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    out.ticks =
        ((days + kDaysFromYear1ToUnixEpoch) * 86400 + out.hour * 3600 + out.minute * 60 + out.second) *
            kTicksPerSecond +
        subsecond * 10;
    return out;
}

}  // namespace dj
