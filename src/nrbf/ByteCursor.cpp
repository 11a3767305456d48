/*
 * Holds the cursor's failure path and its string and character reads. A read checks for an earlier
 * error and for enough bytes before it moves pos_. Strings and characters also share state: bytes
 * of a sequence that one read leaves open wait in unfinished_ and go in front of the next read's
 * bytes in joined_, which the returned view then points into.
 */
#include "nrbf/ByteCursor.h"

#include <cstring>

#include "nrbf/Utf8.h"

namespace dj::nrbf {

bool ByteCursor::fail(std::size_t offset, const std::string& message) {
    // The "offset" prefix keeps error_ non-empty even when the message is empty, and failed()
    // relies on that.
    if (error_.empty()) error_ = "offset " + std::to_string(offset) + ": " + message;
    return false;
}

bool ByteCursor::needFailed(std::size_t count, const char* what) {
    if (failed()) return false;
    return fail(pos_, std::string("stream ends inside ") + what + " (" + std::to_string(count) +
                          " bytes needed, " + std::to_string(remaining()) + " left)");
}

bool ByteCursor::u64(std::uint64_t& out) {
    return uint(8, out);
}

bool ByteCursor::skip(std::uint64_t count, const char* what) {
    if (failed()) return false;
    // Compared before the cast below, so a count too large for size_t is refused rather than cut
    // short.
    if (count > remaining())
        return fail(pos_, std::string("stream ends inside ") + what + " (" + std::to_string(count) +
                              " bytes needed, " + std::to_string(remaining()) + " left)");
    pos_ += static_cast<std::size_t>(count);
    return true;
}

bool ByteCursor::anyLps(std::string_view& out) {
    const std::size_t start = pos_;
    // Gathered in 32 bits as the reference runtime does: of a fifth byte only
    // the low four bits count.
    std::uint32_t length = 0;
    for (int k = 0;; ++k) {
        if (k == 5) return fail(start, "string length prefix is longer than 5 bytes");
        std::uint8_t b = 0;
        if (!u8(b)) return false;
        // Low seven bits come first: the bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
        length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * k);
        if ((b & 0x80) == 0) break;
    }
    if (length > 0x7FFFFFFF)
        return fail(start, "string length " + std::to_string(length) + " exceeds 2^31-1");
    out = {};
    if (length == 0) return true;  // an empty string leaves the decoder alone
    if (!need(length, "a string")) return false;
    const auto* first = reinterpret_cast<const char*>(bytes_.data() + pos_);
    pos_ += length;
    // Plain ASCII is complete as it stands.
    if (unfinished_.empty() && isAscii(reinterpret_cast<const std::uint8_t*>(first), length)) {
        out = {first, length};
        return true;
    }
    joined_ = unfinished_;
    joined_.append(first, length);
    const std::size_t complete = completeUtf8Length(joined_);
    if (complete == std::string::npos) return fail(start, "string is not valid UTF-8");
    // Copies the tail from `complete` on, so it must come before the resize that cuts the tail
    // off. For the bytes 0x41 0xC3, `out` becomes "A" and 0xC3 waits for the next read.
    unfinished_.assign(joined_, complete);
    joined_.resize(complete);
    out = joined_;
    return true;
}

bool ByteCursor::utf8Char(std::string_view& out) {
    const std::size_t start = pos_;
    // Held-over bytes go first, so a character that a string began needs only its remaining bytes
    // here.
    joined_ = unfinished_;
    unfinished_.clear();
    // Byte by byte until a character is complete: at most four bytes.
    for (;;) {
        if (!need(1, "a character")) return false;
        joined_.push_back(static_cast<char>(bytes_[pos_++]));
        const std::size_t complete = completeUtf8Length(joined_);
        if (complete == std::string::npos) return fail(start, "character is not valid UTF-8");
        if (complete == joined_.size()) break;
    }
    out = joined_;
    return true;
}

}  // namespace dj::nrbf
