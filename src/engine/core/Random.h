#pragma once

#include <cstdint>
#include <random>
#include <utility>

namespace dj {

// The one shared generator. Both ends of every range are included.
//
// The engine is std::mt19937_64, whose output the standard fixes bit for bit;
// the mapping of its output to ranges is done here rather than by the standard
// library's distributions, whose results differ from one library to another.
// So a seed replays the same run with any standard library.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // A seed that follows `seed` (splitmix64's step): a chain of them lies
    // far apart, and one seed gives the whole chain.
    static std::uint64_t following(std::uint64_t seed) {
        std::uint64_t z = seed + 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    // An integer from lo to hi; the ends may come in either order.
    int range(int lo, int hi) {
        if (hi < lo) std::swap(lo, hi);
        const auto count = static_cast<std::uint64_t>(std::int64_t{hi} - std::int64_t{lo}) + 1;  // 1 to 2^32
        return static_cast<int>(std::int64_t{lo} + static_cast<std::int64_t>(below(count)));
    }

    // A real from lo to hi, drawn over 2^24 + 1 evenly spaced steps so that
    // both ends are reachable; the ends may come in either order.
    float range(float lo, float hi) {
        constexpr std::uint64_t steps = 1u << 24;
        const float t = static_cast<float>(below(steps + 1)) / static_cast<float>(steps);
        // Two statements, so that no compiler fuses them into one multiply-add,
        // which rounds differently.
        const float offset = (hi - lo) * t;
        return lo + offset;
    }
    float value() { return range(0.0f, 1.0f); }

  private:
    // An integer of 0 to n - 1 for n >= 1, without bias: Lemire's multiply and
    // shift (the high half of output x n), redrawing the few outputs whose
    // product would favour some values. These are the values libstdc++ draws.
    std::uint64_t below(std::uint64_t n) {
        Product p = multiply(engine_(), n);
        if (p.low < n) {
            const std::uint64_t threshold = (0 - n) % n;  // 2^64 mod n
            while (p.low < threshold) p = multiply(engine_(), n);
        }
        return p.high;
    }

    struct Product {
        std::uint64_t high, low;
    };
    // The full 128-bit product, from 32-bit halves (no 128-bit type on every target).
    static Product multiply(std::uint64_t a, std::uint64_t b) {
        constexpr std::uint64_t half = 0xffffffffu;
        const std::uint64_t ll = (a & half) * (b & half);
        const std::uint64_t lh = (a & half) * (b >> 32);
        const std::uint64_t hl = (a >> 32) * (b & half);
        const std::uint64_t hh = (a >> 32) * (b >> 32);
        const std::uint64_t middle = (ll >> 32) + (lh & half) + (hl & half);  // below 3 x 2^32
        return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & half)};
    }

    std::mt19937_64 engine_;
};

}  // namespace dj
