/*
 * Collects a stream in one growing buffer, where each value passes through u8 and string text is
 * appended in bulk.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "nrbf/RecordTypes.h"

namespace dj::nrbf {

// Appends little-endian values and length-prefixed strings to a byte buffer.
class ByteWriter {
  public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void record(RecordType type) { u8(static_cast<std::uint8_t>(type)); }
    void i32(std::int32_t v);
    void u64(std::uint64_t v);
    void lps(std::string_view text);

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Moves the buffer out without copying, which leaves the writer empty.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace dj::nrbf
