/*
 * Manages the arena's chain of buffers: growing links a new one in front, releasing walks the
 * links back, and a move hands over the whole chain.
 */
#include "nrbf/Arena.h"

#include <utility>

namespace dj::nrbf {

void Arena::grow(std::size_t atLeast) {
    const std::size_t size = std::max(atLeast, nextBuffer_);
    char* buffer = new char[sizeof(char*) + size];
    std::memcpy(buffer, &last_, sizeof(char*));
    last_ = buffer;
    next_ = buffer + sizeof(char*);
    left_ = size;
    // A 5000-byte text, met with nextBuffer_ at 256, gets 5001 bytes and makes this 10002.
    nextBuffer_ = size * 2;
}

void Arena::release() {
    while (last_) {
        char* before = nullptr;
        std::memcpy(&before, last_, sizeof(char*));
        delete[] last_;
        last_ = before;
    }
    next_ = nullptr;
    left_ = 0;
}

void Arena::take(Arena& other) {
    last_ = std::exchange(other.last_, nullptr);
    next_ = std::exchange(other.next_, nullptr);
    left_ = std::exchange(other.left_, 0);
    nextBuffer_ = other.nextBuffer_;
}

}  // namespace dj::nrbf
