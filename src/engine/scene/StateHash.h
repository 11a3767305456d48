#pragma once

#include <cstdint>

namespace dj {

class World;

// A fingerprint of the world's state: every object's name, active flag and
// transform, bit for bit, plus the clock. Two runs that agree on it agree on
// everything in play. Objects tagged kUnhashedTag only show
// something that takes no part in play (a figure replaying another run) and
// are left out.
inline constexpr const char* kUnhashedTag = "Unhashed";
std::uint64_t stateHash(const World& world);

}  // namespace dj
