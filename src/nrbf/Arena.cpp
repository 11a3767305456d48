#include "nrbf/Arena.h"

namespace dj::nrbf {

void Arena::grow(std::size_t atLeast) {
    const std::size_t size = std::max(atLeast, nextBuffer_);
    buffers_.emplace_back(new char[size]);
    next_ = buffers_.back().get();
    left_ = size;
    nextBuffer_ = size * 2;
}

}  // namespace dj::nrbf
