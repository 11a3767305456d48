/*
 * Reads the text of the daily bests line by line, each date checked by parseDailyDate(). The first
 * bad line refuses the whole text, so no half-read map comes out.
 */
#include <cstdio>
#include <sstream>

#include "game/replay/DailyClimb.h"

namespace dj {

std::optional<std::string> parseDailyDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
        return std::nullopt;
    // sscanf takes spaces and signs for numbers: "2024- 1-05" has the right length and dashes and
    // gives three numbers, but fails here.
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    if (y < 1970 || m < 1 || m > 12 || d < 1) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year, 2100 is not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
    return text;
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
        // Of two lines for one day the later wins.
        days[date] = static_cast<int>(score);
    }
    return days;
}

}  // namespace dj
