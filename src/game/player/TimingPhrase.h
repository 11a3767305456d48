#pragma once

#include <string>

namespace dj {

class World;

// How early or late a tap was, in the language in use: "12 ms late",
// "8 ms early", or "on time" for one to the millisecond.
std::string timingPhrase(World& world, double seconds);

}  // namespace dj
