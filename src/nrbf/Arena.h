#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

namespace dj::nrbf {

// Keeps copies of texts and of plain values (no destructor, copied by their
// bytes) in buffers that never move, so a copy stays where it is as long as
// the arena, and through moves of it. Buffers are taken as the copies come,
// each twice the last (or the copy that does not fit, if larger): what an
// arena holds stays within a small multiple of what was kept.
class Arena {
  public:
    Arena() = default;
    Arena(Arena&& other) noexcept { take(other); }
    Arena& operator=(Arena&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~Arena() { release(); }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // At most how much will be kept in all, to size the first buffer by (up
    // to 4 KiB).
    void expect(std::size_t bytes) { nextBuffer_ = std::clamp<std::size_t>(bytes, 1, kFirstBufferCap); }

    // A lasting copy of `text`.
    std::string_view keep(std::string_view text) {
        char* copy = static_cast<char*>(room(text.size(), 1));
        if (!text.empty()) std::memcpy(copy, text.data(), text.size());
        return {copy, text.size()};
    }

    template <class T>
    T* keep(const T& value) {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
        void* copy = room(sizeof(T), alignof(T));
        std::memcpy(copy, &value, sizeof(T));
        return static_cast<T*>(copy);
    }

    template <class T>
    std::span<T> keep(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
        if (values.empty()) return {};
        void* copy = room(values.size_bytes(), alignof(T));
        std::memcpy(copy, values.data(), values.size_bytes());
        return {static_cast<T*>(copy), values.size()};
    }

  private:
    static constexpr std::size_t kFirstBufferCap = 4096;

    void* room(std::size_t bytes, std::size_t align) {
        std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
        if (bytes + pad > left_) {
            grow(bytes + align);
            pad = (align - reinterpret_cast<std::uintptr_t>(next_) % align) % align;
        }
        char* at = next_ + pad;
        next_ = at + bytes;
        left_ -= bytes + pad;
        return at;
    }
    void grow(std::size_t atLeast);
    void release();
    void take(Arena& other);

    // Each buffer starts with a pointer to the one taken before it.
    char* last_ = nullptr;
    char* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t nextBuffer_ = 256;
};

}  // namespace dj::nrbf
