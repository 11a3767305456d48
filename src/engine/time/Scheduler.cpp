/*
 * Keeps coroutines and named calls in two lists and moves both forward by the shared clock. A
 * started routine runs at once to its first wait, which await_suspend writes into its promise;
 * isDue reads that wait in later passes and resume continues the routine. Stopping and cancelling
 * mark entries in place, and compact erases them at the end of a pass, so indices stay valid while
 * routines and calls change the lists.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/scene/Component.h"

namespace dj {

// Turns the relative wait into an absolute time on the matching clock. The promise needs its clock
// by now, which start sets before the first resume.
void detail::WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& promise = h.promise();
    promise.wait = kind;
    if (kind == WaitKind::GameSeconds)
        promise.until = promise.clock->time + seconds;
    else if (kind == WaitKind::RealSeconds)
        promise.until = promise.clock->realTime + seconds;
}

Scheduler::Scheduler(const Clock& clock, ErrorSink onError) : clock_(clock), onError_(std::move(onError)) {}

// Frames still suspended belong to the entries, since start released them from their Routine.
Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

// An empty routine gives handle 0, which matches no entry because ids begin at 1. The returned
// handle may already be finished if the routine never waited.
RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    auto handle = routine.release();
    if (!handle) return {};
    handle.promise().clock = &clock_;
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, handle, &owner, clock_.frameCount});
    resume(entries_.back());
    return {id};
}

void Scheduler::resume(Entry& entry) {
    // The entry may move while the routine runs (it can start others), so only
    // its id is trusted afterwards.
    const std::uint64_t id = entry.id;
    auto handle = entry.handle;
    // A routine can start another, which nests resume, so the outer id is put back afterwards.
    const std::uint64_t outer = running_;
    running_ = id;
    handle.resume();
    running_ = outer;

    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return;
    // An exception ends only its own routine: it is reported to onError_ and goes no further.
    if (auto error = handle.promise().error) {
        handle.promise().error = nullptr;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            if (onError_) onError_(std::string("routine failed: ") + ex.what());
        } catch (...) {
            if (onError_) onError_("routine failed");
        }
        it->stopped = true;
    }
    if (handle.done()) it->stopped = true;
    it->suspendedInFrame = clock_.frameCount;
    // Frees the frame of a routine that finished, failed or stopped itself while running; stop
    // leaves that last case to this point.
    if (it->stopped) {
        it->handle.destroy();
        it->handle = {};
    }
}

bool Scheduler::isDue(const Entry& e, bool endOfFrame) const {
    if (e.stopped || !e.handle) return false;
    const auto& p = e.handle.promise();
    // There is no frame check here, so a routine that began waiting earlier in this frame still
    // resumes at its end.
    if (endOfFrame) return p.wait == WaitKind::EndOfFrame && !inEndOfFrame_;
    if (e.suspendedInFrame >= clock_.frameCount) return false;  // never twice in one frame
    switch (p.wait) {
        case WaitKind::GameSeconds:
            return clock_.time >= p.until;
        case WaitKind::RealSeconds:
            return clock_.realTime >= p.until;
        case WaitKind::NextFrame:
        case WaitKind::None:
            return true;
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void Scheduler::runFrameStep() {
    // The count is taken first, so routines started during the pass are left for a later one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i)
        if (isDue(entries_[i], false)) resume(entries_[i]);

    const std::size_t callCount = calls_.size();
    for (std::size_t i = 0; i < callCount && i < calls_.size(); ++i) {
        if (calls_[i].cancelled || clock_.time < calls_[i].due) continue;
        // Copied because the called method may add calls and reallocate the list.
        Component* owner = calls_[i].owner;
        const std::string method = calls_[i].method;
        // Updated before the call, so a cancel made inside the method holds. The next due time
        // builds on the previous one, at most one run per pass: with due 1.0 and rate 0.5, a frame
        // at 1.7 runs it and sets 1.5, so the next frame runs it again and sets 2.0. The 1e-3
        // floor keeps the due time advancing at rate 0.
        if (calls_[i].rate < 0.0)
            calls_[i].cancelled = true;
        else
            calls_[i].due += std::max(calls_[i].rate, 1e-3);
        if (!owner->callByName(method) && onError_) onError_("no method named " + method);
    }
    compact();
}

void Scheduler::runEndOfFrame() {
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (!isDue(entries_[i], true)) continue;
        inEndOfFrame_ = true;
        resume(entries_[i]);
        inEndOfFrame_ = false;
    }
    // A routine that asked for the end of frame during this very phase waits for the next one.
    compact();
}

void Scheduler::stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e.id != handle.id || e.stopped) continue;
        e.stopped = true;
        // A coroutine's frame can't be destroyed while it executes, so a routine stopping itself
        // is only marked.
        if (running_ != e.id && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e.owner == &owner) stop({e.id});
}

bool Scheduler::isRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void Scheduler::compact() {
    std::erase_if(entries_, [this](const Entry& e) { return e.stopped && e.id != running_ && !e.handle; });
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

// The delay counts game time. Repeated requests for one method are kept as separate calls, and
// cancelInvoke cancels them all.
void Scheduler::invoke(Component& owner, std::string method, double delay, double rate) {
    calls_.push_back({&owner, std::move(method), clock_.time + delay, rate});
}

void Scheduler::cancelInvoke(const Component& owner, const std::string& method) {
    for (auto& c : calls_)
        if (c.owner == &owner && c.method == method) c.cancelled = true;
}

void Scheduler::cancelAllInvokes(const Component& owner) {
    for (auto& c : calls_)
        if (c.owner == &owner) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return c.owner == &owner && c.method == method && !c.cancelled;
    });
}

}  // namespace dj
