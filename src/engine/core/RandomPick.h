#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Random.h"

namespace dj {

// An element of `items` drawn from `random`, every one equally likely; null
// when there is none.
template <class T>
const T* pickRandom(Random& random, const std::vector<T>& items) {
    if (items.empty()) return nullptr;
    return &items[static_cast<std::size_t>(random.range(0, static_cast<int>(items.size()) - 1))];
}

}  // namespace dj
