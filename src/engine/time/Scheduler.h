#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

namespace dj {

class Component;

// Runs timed routines and named calls for the components of one World.
// Stopping a routine that is running right now is safe: its frame is freed once
// it next suspends.
class Scheduler {
  public:
    using ErrorSink = std::function<void(const std::string&)>;

    Scheduler(const Clock& clock, ErrorSink onError);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle handle) const;
    std::size_t routineCount() const;

    // Resumes routines waiting for time or the next frame, then runs due named calls.
    void runFrameStep();
    // Resumes routines waiting for the end of this frame.
    void runEndOfFrame();

    void invoke(Component& owner, std::string method, double delay, double rate);
    void cancelInvoke(const Component& owner, const std::string& method);
    void cancelAllInvokes(const Component& owner);
    bool isInvoking(const Component& owner, const std::string& method) const;

  private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        Component* owner;
        std::uint64_t suspendedInFrame;
        bool stopped = false;
    };
    struct Call {
        Component* owner;
        std::string method;
        double due;
        double rate;  // < 0: once
        bool cancelled = false;
    };

    void resume(Entry& entry);
    bool isDue(const Entry& entry, bool endOfFrame) const;
    void compact();

    const Clock& clock_;
    ErrorSink onError_;
    std::vector<Entry> entries_;
    std::vector<Call> calls_;
    std::uint64_t nextId_ = 1;
    std::uint64_t running_ = 0;
    bool inEndOfFrame_ = false;
};

}  // namespace dj
