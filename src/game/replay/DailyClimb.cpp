#include "game/replay/DailyClimb.h"

#include <cstdio>
#include <ctime>
#include <sstream>

#include "engine/device/Device.h"
#include "engine/device/Log.h"
#include "engine/scene/World.h"
#include "game/core/GameSession.h"
#include "nrbf/DataFolder.h"

namespace dj {

std::optional<std::string> parseDailyDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
        return std::nullopt;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    if (y < 1970 || m < 1 || m > 12 || d < 1) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
    return text;
}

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
    std::uint64_t z = 0;
    for (char c : date)
        if (c >= '0' && c <= '9') z = z * 10 + static_cast<std::uint64_t>(c - '0');
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

Result<std::map<std::string, int>> parseDailyBests(const std::string& text) {
    std::map<std::string, int> days;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string date, rest;
        long score = -1;
        if (!(fields >> date >> score) || (fields >> rest) || !parseDailyDate(date) || score < 0 ||
            score > 2147483647L)
            return Failure{"line " + std::to_string(number) + " is not a day and a score"};
        days[date] = static_cast<int>(score);
    }
    return days;
}

void DailyBests::load(std::string* note) {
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

int DailyBests::best(const std::string& date) const {
    const auto found = days_.find(date);
    return found == days_.end() ? 0 : found->second;
}

bool DailyBests::offer(const std::string& date, int score, std::string* error) {
    const auto found = days_.find(date);
    if (found != days_.end() && found->second >= score) return false;
    days_[date] = score;
    while (days_.size() > kDaysKept) days_.erase(days_.begin());
    std::string text;
    for (const auto& [day, best] : days_) text += day + " " + std::to_string(best) + "\n";
    if (!folder_) return true;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    const Status saved = folder_->write(kFileName, {data, text.size()});
    if (!saved && error) *error = "cannot write " + folder_->pathOf(kFileName) + ": " + saved.error();
    return true;
}

void endDailyRun(World& world, int score) {
    GameSession* session = GameSession::of(world);
    if (!session || !session->daily.active()) return;
    DailyClimb& climb = session->daily;
    std::string problem;
    if (session->dailyBests.offer(climb.date, score, &problem) && session->mayWrite())
        world.log().info("today's climb " + climb.date + ": a new best of " + std::to_string(score));
    if (!problem.empty()) world.log().error(problem);
    climb.date.clear();
}

}  // namespace dj
