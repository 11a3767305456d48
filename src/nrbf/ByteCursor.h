#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace dj::nrbf {

// Bounds-checked little-endian reads over a byte span. Every read either
// succeeds or returns false and records one message naming the offset; after
// the first failure every read fails, so callers may check once per record.
class ByteCursor {
  public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return pos_; }
    std::size_t remaining() const { return bytes_.size() - pos_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Records `message` at `offset` unless an earlier failure was recorded.
    // Always returns false so callers can `return cursor.fail(...)`.
    bool fail(std::size_t offset, const std::string& message);

    bool u8(std::uint8_t& out) {
        if (!need(1, "a byte")) return false;
        out = bytes_[pos_++];
        return true;
    }
    bool i32(std::int32_t& out) {
        std::uint64_t v = 0;
        if (!uint(4, v, "a 32-bit value")) return false;
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }
    bool u64(std::uint64_t& out);
    // An unsigned little-endian value of `size` bytes (1 to 8).
    bool uint(std::size_t size, std::uint64_t& out, const char* what = "a primitive value") {
        if (!need(size, what)) return false;
        std::uint64_t v = 0;
        for (std::size_t k = size; k > 0; --k) v = (v << 8) | bytes_[pos_ + k - 1];
        pos_ += size;
        out = v;
        return true;
    }
    // Steps over `count` bytes of `what`; fails when they are not there.
    bool skip(std::uint64_t count, const char* what);
    // Length-prefixed UTF-8 string: 7-bit length in at most 5 bytes, taken
    // modulo 2^32, at most 2^31-1. `out` views the input, or the cursor's own
    // copy, and lasts until the next string or character is read.
    //
    // The reference runtime decodes every string and character of a stream
    // with one decoder that keeps an unfinished sequence for the next read.
    // So do these: a string that ends inside a sequence gives the bytes so far
    // to the next non-empty string or character, and one that the stream
    // leaves unfinished is dropped.
    bool lps(std::string_view& out) {
        // The usual string, which the input holds as it stands: ASCII of
        // fewer than 128 bytes, its length in one byte.
        if (pos_ < bytes_.size() && bytes_[pos_] < 0x80 && bytes_[pos_] < remaining() && error_.empty() &&
            unfinished_.empty()) {
            const std::uint8_t* first = bytes_.data() + pos_ + 1;
            const std::size_t length = bytes_[pos_];
            if (isAscii(first, length)) {
                pos_ += 1 + length;
                out = {reinterpret_cast<const char*>(first), length};
                return true;
            }
        }
        return anyLps(out);
    }
    // One UTF-8 encoded character (the Char primitive), viewed as lps's strings are.
    bool utf8Char(std::string_view& out);
    // Whether `text` views the input, rather than the cursor's copy.
    bool holds(std::string_view text) const {
        const auto at = reinterpret_cast<std::uintptr_t>(text.data());
        const auto first = reinterpret_cast<std::uintptr_t>(bytes_.data());
        return at >= first && at - first <= bytes_.size() && text.size() <= bytes_.size() - (at - first);
    }

  private:
    // No byte of the run has its high bit set; eight at a time.
    static bool isAscii(const std::uint8_t* bytes, std::size_t count) {
        std::uint64_t high = 0;
        std::size_t i = 0;
        for (; i + 8 <= count; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + i, 8);
            high |= word;
        }
        for (; i < count; ++i) high |= bytes[i];
        return (high & 0x8080808080808080u) == 0;
    }
    bool anyLps(std::string_view& out);
    bool need(std::size_t count, const char* what) {
        if (count <= remaining() && error_.empty()) return true;
        return needFailed(count, what);
    }
    bool needFailed(std::size_t count, const char* what);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    std::string error_;
    std::string unfinished_;  // the start of a UTF-8 sequence the last string left open
    std::string joined_;      // a string or character that took bytes from before its own
};

}  // namespace dj::nrbf
