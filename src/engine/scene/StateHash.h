#pragma once

#include <cstdint>

namespace dj {

class World;

// A fingerprint of the world's state: every object's name, active flag and
// transform, bit for bit, plus the clock. Two runs that agree on it agree on
// everything the player could see.
std::uint64_t stateHash(const World& world);

}  // namespace dj
