/*
 * Checks how DateTime packs ticks and kind into 64 bits, how ticks print as calendar dates, and
 * how a clock time becomes local time. The local-time test switches the process's TZ through a
 * scoped guard, so each expected offset holds only inside its block.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "nrbf/DateTime.h"

namespace dj::nrbf {
namespace {

TEST(DateTime, StreamBitsCarryTicksAndKind) {
    const DateTime local{638700000001234567, DateTimeKind::Local};
    // The top two bits are the kind: the leading hex digit 8 is binary 1000, so they read 10,
    // which is 2 for Local. The ticks fill the lower 62 bits.
    EXPECT_EQ(local.toBits(), 0x88DD1E441A1D9687ull);  // as the reference serializer wrote it
    EXPECT_EQ(DateTime::fromBits(local.toBits()), local);
    EXPECT_EQ(DateTime::fromBits(std::uint64_t{1} << 62), (DateTime{0, DateTimeKind::Utc}));
    // Kind 3: local time in the repeated hour of a daylight-saving change.
    EXPECT_EQ(DateTime::fromBits((std::uint64_t{3} << 62) | 5), (DateTime{5, DateTimeKind::Local}));
}

TEST(DateTime, FormatsCalendarDates) {
    EXPECT_EQ(formatTicks(0), "0001-01-01 00:00:00.0000000");
    EXPECT_EQ(formatTicks(638700000001234567), "2024-12-17 02:40:00.1234567");
    EXPECT_EQ(formatTicks(DateTime::kMaxTicks), "9999-12-31 23:59:59.9999999");
    // 951782400 s are 11016 days after 1970-01-01: 10957 to the start of 2000, then 59 to 29
    // February, a leap day because 2000 divides by 400.
    EXPECT_EQ(formatTicks(DateTime::kUnixEpochTicks + 951782400LL * DateTime::kTicksPerSecond),
              "2000-02-29 00:00:00.0000000");
}

// Sets TZ for one test and puts the old value back.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer. hadOld_ keeps
        // an empty TZ apart from an unset one.
        if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string old_;
    bool hadOld_ = false;
};

TEST(DateTime, LocalTimeAddsTheZoneOffset) {
    using namespace std::chrono;
    const auto when = sys_seconds{seconds{1734403200}} + milliseconds{250};  // 2024-12-17 02:40:00.25 UTC
    {
        // In a POSIX zone string the number is what must be added to local time to get UTC, hence
        // the minus for a zone in the east.
        TimeZone zone("XYZ-2");  // two hours east of UTC
        const DateTime t = localDateTime(when);
        EXPECT_EQ(t.kind, DateTimeKind::Local);
        EXPECT_EQ(formatTicks(t.ticks), "2024-12-17 04:40:00.2500000");
    }
    {
        TimeZone zone("UTC0");
        EXPECT_EQ(formatTicks(localDateTime(when).ticks), "2024-12-17 02:40:00.2500000");
    }
    const DateTime now = localNow();
    EXPECT_EQ(now.kind, DateTimeKind::Local);
    EXPECT_GT(now.ticks, 638400000000000000);  // after 2024
}

}  // namespace
}  // namespace dj::nrbf
