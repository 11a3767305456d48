/*
 * Replaces the ordinary global operator new and delete so that, while a probe is alive, the
 * largest size asked for is kept in one atomic. Creating a probe clears that maximum and starts
 * recording; destroying it stops recording. The state is process-wide, so overlapping probes would
 * share it.
 */
#include "AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> tracking{false};
std::atomic<std::size_t> largestRequest{0};

void* allocate(std::size_t size) {
    if (tracking.load(std::memory_order_relaxed)) {
        std::size_t seen = largestRequest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so a larger size stored by another thread ends the loop
        // and is kept.
        while (size > seen && !largestRequest.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc(0) may return null, which would pass for a failure here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace dj::nrbf::test {

AllocationProbe::AllocationProbe() {
    largestRequest = 0;
    tracking = true;
}

AllocationProbe::~AllocationProbe() {
    tracking = false;
}

std::size_t AllocationProbe::largest() const {
    return largestRequest;
}

}  // namespace dj::nrbf::test
