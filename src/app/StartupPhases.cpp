/*
 * Times the app's start by comparing the clock with two saved moments, the beginning and the end
 * of the last phase. Finished lines go to the log, or queue in waiting_ until setLog() supplies
 * one.
 */
#include "app/StartupPhases.h"

#include <cstdio>

#include "engine/device/Log.h"

namespace dj {

namespace {
double ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}
}  // namespace

StartupPhases::StartupPhases() : begin_(Clock::now()), last_(begin_) {}

void StartupPhases::setLog(Log* log) {
    log_ = log;
    if (!log_) return;
    // Queued lines go out in the order they were made; clearing them keeps a later setLog() from
    // repeating them.
    for (const auto& line : waiting_) log_->debug(line);
    waiting_.clear();
}

double StartupPhases::elapsedMs() const {
    return ms(Clock::now() - begin_);
}

void StartupPhases::done(std::string_view phase) {
    const auto now = Clock::now();
    char times[64];
    std::snprintf(times, sizeof times, " %.1f ms (at %.1f ms)", ms(now - last_), ms(now - begin_));
    last_ = now;
    write("start-up: " + std::string(phase) + times);
}

void StartupPhases::write(const std::string& line) {
    if (log_)
        log_->debug(line);
    else
        waiting_.push_back(line);
}

}  // namespace dj
