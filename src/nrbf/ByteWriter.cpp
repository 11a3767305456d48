/*
 * Breaks values into bytes from the lowest up, in the layout that ByteCursor reads back.
 */
#include "nrbf/ByteWriter.h"

namespace dj::nrbf {

void ByteWriter::i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int k = 0; k < 4; ++k) u8(static_cast<std::uint8_t>(u >> (8 * k)));
}

void ByteWriter::u64(std::uint64_t v) {
    for (int k = 0; k < 8; ++k) u8(static_cast<std::uint8_t>(v >> (8 * k)));
}

void ByteWriter::lps(std::string_view text) {
    std::uint64_t length = text.size();
    // The test comes last so that length 0 still writes one byte; 300 becomes AC 02.
    do {
        auto b = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        if (length != 0) b |= 0x80;
        u8(b);
    } while (length != 0);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace dj::nrbf
