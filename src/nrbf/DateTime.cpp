/*
 * Converts between tick counts, their packed 64-bit form, the system clock and printable text.
 * Clock times are shifted by the zone's offset before they are stored, so the ticks hold local
 * wall time and formatting needs no zone.
 */
#include "nrbf/DateTime.h"

#include <cstdio>
#include <ctime>

namespace dj::nrbf {

namespace {
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
}

std::uint64_t DateTime::toBits() const {
    // The mask keeps ticks out of the kind bits: 5 ticks with kind Local give 0x8000000000000005.
    return (static_cast<std::uint64_t>(ticks) & kTicksMask) | (static_cast<std::uint64_t>(kind) << 62);
}

DateTime DateTime::fromBits(std::uint64_t bits) {
    const auto kindBits = static_cast<std::uint8_t>(bits >> 62);
    return {static_cast<std::int64_t>(bits & kTicksMask),
            kindBits == 3 ? DateTimeKind::Local : static_cast<DateTimeKind>(kindBits)};
}

DateTime localDateTime(std::chrono::system_clock::time_point when) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Floor rounds toward the past on both sides of 1970, where a plain cast would round earlier
    // times up.
    const auto sinceEpoch = std::chrono::floor<Ticks>(when.time_since_epoch()).count();
    const std::int64_t offset = static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
    return {DateTime::kUnixEpochTicks + sinceEpoch + offset, DateTimeKind::Local};
}

DateTime localNow() {
    return localDateTime(std::chrono::system_clock::now());
}

std::string formatTicks(std::int64_t ticks) {
    using namespace std::chrono;
    constexpr std::int64_t ticksPerDay = 86'400 * DateTime::kTicksPerSecond;
    // Days since 0001-01-01 moved to days since 1970-01-01 for the calendar.
    const std::int64_t day = ticks / ticksPerDay;
    std::int64_t rest = ticks % ticksPerDay;
    const year_month_day date{sys_days{days{day - DateTime::kUnixEpochTicks / ticksPerDay}}};
    // The fraction must be taken before rest is cut to seconds: 36'610'000'005 ticks leave
    // fraction 5 and 3661 seconds, printed as 01:01:01.0000005.
    const std::int64_t fraction = rest % DateTime::kTicksPerSecond;
    rest /= DateTime::kTicksPerSecond;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02lld:%02lld:%02lld.%07lld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60),
                  static_cast<long long>(fraction));
    return text;
}

}  // namespace dj::nrbf
