#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "base/Result.h"

namespace dj {

class World;
namespace nrbf {
class DataFolder;
}

// Today's climb: one set of platforms for everyone on a day, from a seed
// that only the local date makes. Its scores go to a file of their own (the
// day's best); the progress record's best and last score are left alone.
// Stars picked on the way count as in any run.
struct DailyClimb {
    std::string date;  // "YYYY-MM-DD" of the climb under way, or empty
    bool active() const { return !date.empty(); }
};

// The date given as YYYY-MM-DD with a real day of a month of years 1970 to
// 9999, or nothing.
std::optional<std::string> parseDailyDate(const std::string& text);
// The local date now, YYYY-MM-DD.
std::string localDate();
// The seed of a day's platforms.
std::uint64_t dailySeed(const std::string& date);

// The days and their bests of the text of "DailyBest.txt", or the first line
// that is not "YYYY-MM-DD score".
Result<std::map<std::string, int>> parseDailyBests(const std::string& text);

// The best score of each day that was climbed, kept in "DailyBest.txt" of
// the data folder, a line "YYYY-MM-DD score" a day. A file that cannot be
// read is set aside and the bests start empty; writes replace it atomically.
class DailyBests {
  public:
    static constexpr const char* kFileName = "/DailyBest.txt";
    // Days kept: the newest ones.
    static constexpr std::size_t kDaysKept = 400;

    // The file is no larger than this: 400 lines of a date and a score.
    static constexpr std::size_t kMaxFileSize = 64 * 1024;

    DailyBests() = default;
    explicit DailyBests(nrbf::DataFolder* folder) : folder_(folder) {}
    // What the file holds; `note` tells of a file that was set aside.
    void load(std::string* note = nullptr);
    int best(const std::string& date) const;
    // Keeps `score` if it beats the day's best, and writes the file then.
    // True when it was a new best.
    bool offer(const std::string& date, int score, std::string* error = nullptr);
    const std::map<std::string, int>& days() const { return days_; }

  private:
    nrbf::DataFolder* folder_ = nullptr;
    std::map<std::string, int> days_;
};

// Sets the climb of `date` going: the session's next load of the scene is
// on that day's platforms and starts its run at once. The caller reloads.
void beginDailyClimb(World& world, const std::string& date);

// Ends a daily run with `score`: the day's best kept in the session's data
// folder (by the copy of the game that holds it), the climb over (the next
// run is a normal one).
void endDailyRun(World& world, int score);

}  // namespace dj
