/*
 * Carries a daily climb from its date to its stored best. beginDailyClimb() puts the date into the
 * session, and endDailyRun() offers the score under that date and clears it. DailyBests answers
 * from memory: load() fills the map, and offer() writes the whole file again at each new best.
 */
#include "game/replay/DailyClimb.h"

#include <cstdio>
#include <ctime>

#include "engine/device/Device.h"
#include "engine/device/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameSession.h"
#include "nrbf/DataFolder.h"

namespace dj {

std::string localDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

// splitmix64 of the day's number YYYYMMDD: neighbouring days far apart.
std::uint64_t dailySeed(const std::string& date) {
    // Only the digits count: "2024-01-05" becomes 20240105 before the mixing.
    std::uint64_t z = 0;
    for (char c : date)
        if (c >= '0' && c <= '9') z = z * 10 + static_cast<std::uint64_t>(c - '0');
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

void DailyBests::load(std::string* note) {
    // Emptied first, so a missing or refused file leaves no bests of an earlier load.
    days_.clear();
    if (!folder_) return;
    const nrbf::FileRead read = folder_->read(kFileName, kMaxFileSize);
    if (read.state == nrbf::FileRead::State::Missing) return;  // none yet
    std::string problem = read.why;
    if (read.state == nrbf::FileRead::State::Read) {
        auto days = parseDailyBests(std::string(read.bytes.begin(), read.bytes.end()));
        if (days) {
            days_ = std::move(days).value();
            return;
        }
        problem = days.error();
    }
    const std::string line = folder_->setAside(kFileName, "the daily bests", problem);
    if (note) *note = line;
}

// 0 stands for a day not climbed as well as for a best of 0.
int DailyBests::best(const std::string& date) const {
    const auto found = days_.find(date);
    return found == days_.end() ? 0 : found->second;
}

bool DailyBests::offer(const std::string& date, int score, std::string* error) {
    const auto found = days_.find(date);
    if (found != days_.end() && found->second >= score) return false;
    // The map sorts by the date's text, which for YYYY-MM-DD is the order of time, so begin() is
    // the oldest day.
    days_[date] = score;
    while (days_.size() > kDaysKept) days_.erase(days_.begin());
    std::string text;
    for (const auto& [day, best] : days_) text += day + " " + std::to_string(best) + "\n";
    // Without a folder the bests live in memory alone.
    if (!folder_) return true;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    const Status saved = folder_->write(kFileName, {data, text.size()});
    // A failed write still returns true: the new best stays in memory, and `error` tells of the
    // file.
    if (!saved && error) *error = "cannot write " + folder_->pathOf(kFileName) + ": " + saved.error();
    return true;
}

void beginDailyClimb(World& world, const std::string& date) {
    GameSession* session = GameSession::of(world);
    if (!session) return;
    session->daily.date = date;
    session->playAtOnce = true;
}

void endDailyRun(World& world, int score) {
    GameSession* session = GameSession::of(world);
    if (!session || !session->daily.active()) return;
    DailyClimb& climb = session->daily;
    std::string problem;
    if (session->dailyBests.offer(climb.date, score, &problem) && session->mayWrite())
        world.log().info("today's climb " + climb.date + ": a new best of " + std::to_string(score));
    if (!problem.empty()) world.log().error(problem);
    // Cleared last: `climb` is the session's own, and the lines above need the date. A second call
    // then finds no active climb and does nothing.
    climb.date.clear();
}

}  // namespace dj
