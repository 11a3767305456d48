#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace dj {

// Star totals and scores are 32-bit in the progress record. Arithmetic on them
// stops at the ends of that range instead of wrapping round.
inline constexpr std::int32_t kCountMax = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kCountMin = std::numeric_limits<std::int32_t>::min();

inline std::int32_t clampToCount(std::int64_t value) {
    if (value > kCountMax) return kCountMax;
    if (value < kCountMin) return kCountMin;
    return static_cast<std::int32_t>(value);
}

inline std::int32_t addSaturated(std::int32_t value, std::int32_t delta) {
    return clampToCount(static_cast<std::int64_t>(value) + delta);
}

// A score held as a float, rounded to the nearest whole number (halves to the
// even neighbour) within the 32-bit range.
inline std::int32_t roundedCount(float value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded >= static_cast<double>(kCountMax)) return kCountMax;
    if (rounded <= static_cast<double>(kCountMin)) return kCountMin;
    return static_cast<std::int32_t>(rounded);
}

// The whole number a label shows (decimal, an optional leading '-'), held to
// the 32-bit range however many digits it has; 0 for any other text.
inline std::int32_t labelCount(std::string_view text) {
    const bool negative = text.starts_with('-');
    std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty()) return 0;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (end != digits.data() + digits.size()) return 0;
    if (error == std::errc::result_out_of_range) return negative ? kCountMin : kCountMax;
    if (error != std::errc{}) return 0;
    if (magnitude > static_cast<std::uint64_t>(kCountMax)) return negative ? kCountMin : kCountMax;
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace dj
