/*
 * Small value types for positions, boxes and colours, with the arithmetic on them. The operations
 * return new values, apart from += and -=, which change their left side. Nothing here checks its
 * input, so dividing by zero follows the float rules.
 */
#pragma once

#include <cmath>

namespace dj {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Compares the floats exactly, without a tolerance.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

// Component-wise product, for scales.
constexpr Vec2 scaled(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Turns from the x axis towards the y axis: (1, 0) by 90 degrees gives (0, 1), up to rounding.
inline Vec2 rotated(Vec2 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An axis-aligned box in world units.
struct Rect {
    Vec2 min;
    Vec2 max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    // Strict comparisons, so boxes that only share an edge do not overlap, although contains
    // counts that edge as inside both.
    bool overlaps(const Rect& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
    // Takes 0xRRGGBB and ignores higher bits: 0xFF8000 gives 1, about 0.502 and 0.
    static constexpr Color rgb(unsigned hex, float alpha = 1.0f) {
        return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
    }
};

}  // namespace dj
