#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace dj::nrbf {

// Keeps copies of text in buffers that never move, so a view of a kept copy
// stays valid as long as the store, and through moves of it. Buffers are
// taken as the text comes, each twice the last (or the text that does not
// fit, if longer): what a store holds stays within a small multiple of what
// was kept.
class TextStore {
  public:
    TextStore() = default;
    TextStore(TextStore&&) noexcept = default;
    TextStore& operator=(TextStore&&) noexcept = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    // At most how much text will be kept in all, to size the first buffer by
    // (up to 4 KiB).
    void expect(std::size_t bytes) {
        nextBuffer_ = std::max<std::size_t>(1, std::min(bytes, kFirstBufferCap));
    }

    // A lasting copy of `text`.
    std::string_view keep(std::string_view text) {
        if (text.size() > left_) grow(text.size());
        char* copy = next_;
        std::copy(text.begin(), text.end(), copy);
        next_ += text.size();
        left_ -= text.size();
        return {copy, text.size()};
    }

  private:
    static constexpr std::size_t kFirstBufferCap = 4096;

    void grow(std::size_t atLeast);

    std::vector<std::unique_ptr<char[]>> buffers_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t nextBuffer_ = 256;
};

}  // namespace dj::nrbf
