#pragma once

#include <cstddef>

namespace dj::nrbf::test {

// Records the largest single operator-new request made while it is alive.
// The test binary replaces the global operator new to feed it.
class AllocationProbe {
  public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    std::size_t largest() const;
};

}  // namespace dj::nrbf::test
