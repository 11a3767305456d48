#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace dj::nrbf {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A date and time as the save files carry it: 100 ns ticks since 1 January of
// year 1, 00:00, plus a kind.
struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // 9999-12-31 23:59:59.9999999, the largest value the format allows.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    bool operator==(const DateTime&) const = default;

    // The 64-bit stream form: ticks in bits 0-61, kind in bits 62-63.
    std::uint64_t toBits() const;
    // Inverse of toBits. Kind 3 is what the reference serializer writes for a
    // local time inside the repeated hour at a daylight-saving change; it reads
    // as local.
    static DateTime fromBits(std::uint64_t bits);
};

// The local date and time at `when` (kind Local), using the process's time zone.
DateTime localDateTime(std::chrono::system_clock::time_point when);
// The current local date and time, as a save stamps it.
DateTime localNow();

// "YYYY-MM-DD HH:MM:SS.fffffff" for the ticks (kind not shown).
std::string formatTicks(std::int64_t ticks);

}  // namespace dj::nrbf
