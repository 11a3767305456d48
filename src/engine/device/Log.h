#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace dj {

enum class LogLevel { Debug, Info, Error };

// Plain-text log lines at debug, information or error level. Lines are echoed
// to standard error (unless quiet) and the most recent ones kept for tests.
// Debug lines (one per landing, per bonus star and the like) are dropped
// unless verbose is set.
class Log {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    void debug(std::string_view text) {
        if (verbose) write(LogLevel::Debug, text);
    }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text) {
        if (!quiet)
            std::fprintf(stderr, "[%s] %.*s\n", name(level), static_cast<int>(text.size()), text.data());
        if (lines_.size() >= kKept) lines_.erase(lines_.begin(), lines_.begin() + kKept / 2);
        lines_.push_back({level, std::string(text)});
    }

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text, LogLevel level) const {
        for (const auto& line : lines_)
            if (line.level == level && line.text.find(text) != std::string::npos) return true;
        return false;
    }
    int count(LogLevel level) const {
        int n = 0;
        for (const auto& line : lines_) n += line.level == level;
        return n;
    }
    void clear() { lines_.clear(); }

    bool quiet = false;
    bool verbose = false;

  private:
    static const char* name(LogLevel level) {
        switch (level) {
            case LogLevel::Debug:
                return "debug";
            case LogLevel::Info:
                return "info";
            case LogLevel::Error:
                break;
        }
        return "error";
    }

    static constexpr std::size_t kKept = 4096;
    std::vector<Line> lines_;
};

}  // namespace dj
