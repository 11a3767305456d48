/*
 * Runs the state of the tagged-in objects, in list order, and then the clock through one 64-bit
 * hash, so the order of the objects counts too.
 */
#include "engine/scene/StateHash.h"

#include <bit>
#include <string_view>

#include "engine/scene/World.h"

namespace dj {

namespace {
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        // The product wraps modulo 2^64, as unsigned arithmetic defines.
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void text(std::string_view s) { bytes(s.data(), s.size()); }
    void number(float f) {
        // Hashing the bits tells apart values that compare equal, such as 0.0 and -0.0.
        const auto bits = std::bit_cast<std::uint32_t>(f);
        bytes(&bits, sizeof bits);
    }
};
}  // namespace

std::uint64_t stateHash(const World& world) {
    Fnv f;
    for (const auto& o : world.objects()) {
        if (o->tag() == kUnhashedTag) continue;
        f.text(o->name());
        f.bytes(o->activeSelf() ? "1" : "0", 1);
        const Vec2 p = o->position();
        f.number(p.x);
        f.number(p.y);
        f.number(o->rotation());
        f.number(static_cast<float>(o->components().size()));
    }
    f.number(static_cast<float>(world.clock().time));
    return f.h;
}

}  // namespace dj
