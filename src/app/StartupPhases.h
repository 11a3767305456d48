#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace dj {

class Log;

// The start-up of the app in phases: each finished phase becomes a debug line
// of the log, "start-up: <phase> 12.3 ms (at 45.6 ms)", with its own time and
// the time since the phases began. Lines of phases that end before there is a
// log wait for it.
class StartupPhases {
  public:
    StartupPhases();

    void setLog(Log* log);
    // The phase that ends now began where the last one ended.
    void done(std::string_view phase);
    double elapsedMs() const;

  private:
    using Clock = std::chrono::steady_clock;
    void write(const std::string& line);

    Clock::time_point begin_;
    Clock::time_point last_;
    Log* log_ = nullptr;
    std::vector<std::string> waiting_;
};

}  // namespace dj
