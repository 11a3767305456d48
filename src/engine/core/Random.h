#pragma once

#include <cstdint>
#include <random>

namespace dj {

// The one shared generator. Both ends of every range are included.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }

    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
    float range(float lo, float hi) {
        // uniform_real_distribution leaves out `hi`; drawing over 2^24 + 1 evenly
        // spaced steps keeps both ends reachable.
        constexpr std::uint32_t steps = 1u << 24;
        const auto k = std::uniform_int_distribution<std::uint32_t>(0, steps)(engine_);
        return lo + (hi - lo) * (static_cast<float>(k) / static_cast<float>(steps));
    }
    float value() { return range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace dj
