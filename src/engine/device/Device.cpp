/*
 * Backs a device with plain settings: resources come from a folder, and the time from a fixed
 * value or the system clock. Times convert both ways between calendar fields and 100 ns ticks. The
 * date-to-days helper and the tick conversion apply the same epoch offset in opposite directions,
 * so the two must change together. Parsed text also passes through ticks, which keeps its fields
 * and ticks in agreement.
 */
#include "engine/device/Device.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace dj {

std::optional<std::string> BasicDevice::readResource(const std::string& path) const {
    // Resources are named by the game, never by outside input; still, keep reads inside the folder.
    if (path.find("..") != std::string::npos) return std::nullopt;
    std::ifstream in(assetsPath_ + "/" + path, std::ios::binary);
    // A file that cannot be opened gives nothing, while an empty file still gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

LocalDateTime BasicDevice::localNow() const {
    // A fixed time wins and stands still until it is replaced; setting an empty optional brings
    // the system clock back.
    return fixedNow_ ? *fixedNow_ : systemLocalNow();
}

namespace {

constexpr std::int64_t kDaysFromYear1ToUnixEpoch = 719162;
constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1 January of year 1 of a date of the proleptic Gregorian calendar.
std::int64_t daysFromYear1(int y, int m, int d) {
    using namespace std::chrono;
    const auto days =
        sys_days(year_month_day(year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))));
    // The chrono count starts at 1970-01-01, so 0001-01-01 arrives as -719162 and the offset lifts
    // it to 0.
    return days.time_since_epoch().count() + kDaysFromYear1ToUnixEpoch;
}

}  // namespace

LocalDateTime LocalDateTime::fromTicks(std::int64_t ticks) {
    using namespace std::chrono;
    LocalDateTime out;
    // Zero and negative ticks both end here as the default value, with ticks 0, so the divisions
    // below only see positive numbers.
    if (ticks <= 0) return out;
    out.ticks = ticks;
    const std::int64_t seconds = ticks / kTicksPerSecond;
    const std::int64_t dayCount = seconds / kSecondsPerDay;
    const std::int64_t inDay = seconds % kSecondsPerDay;
    const year_month_day date{sys_days(days{dayCount - kDaysFromYear1ToUnixEpoch})};
    out.year = static_cast<int>(date.year());
    out.month = static_cast<int>(static_cast<unsigned>(date.month()));
    out.day = static_cast<int>(static_cast<unsigned>(date.day()));
    // For 55207 seconds into the day: 55207 / 3600 = 15, 920 % 60 = 20 and 55207 % 60 = 7, so
    // 15:20:07.
    out.hour = static_cast<int>(inDay / 3600);
    out.minute = static_cast<int>(inDay / 60 % 60);
    out.second = static_cast<int>(inDay % 60);
    return out;
}

std::string LocalDateTime::iso8601() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

std::optional<LocalDateTime> LocalDateTime::parseIso8601(std::string_view text) {
    // Exactly YYYY-MM-DDTHH:MM:SS.
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    // Length and digits are checked before any number is read, so number() can index and subtract
    // '0' without checks of its own.
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int n = 0;
        for (std::size_t i = at; i < at + length; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    const int h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    const std::chrono::year_month_day date{std::chrono::year(y),
                                           std::chrono::month(static_cast<unsigned>(mo)),
                                           std::chrono::day(static_cast<unsigned>(d))};
    // The shape alone would let through year 0000, 2025-02-30 or 24:00:00.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const std::int64_t seconds = daysFromYear1(y, mo, d) * kSecondsPerDay + h * 3600 + mi * 60 + s;
    return fromTicks(seconds * kTicksPerSecond);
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
    const auto subsecond = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
    // A microsecond is ten ticks. The fields hold whole seconds only, so a trip through iso8601()
    // loses this fraction and the result may compare unequal.
    out.ticks = (daysFromYear1(out.year, out.month, out.day) * kSecondsPerDay + out.hour * 3600 +
                 out.minute * 60 + out.second) *
                    LocalDateTime::kTicksPerSecond +
                subsecond * 10;
    return out;
}

}  // namespace dj
