#pragma once

#include <cstddef>
#include <string_view>

namespace dj::nrbf {

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no cut-off sequences.
bool isValidUtf8(std::string_view text);

// Length of the well-formed part of `text` when all that follows it is the
// start of a sequence that more bytes could still complete (so `text` is
// well-formed UTF-8 cut off at some byte); npos when `text` holds a byte that
// no continuation can make valid.
std::size_t completeUtf8Length(std::string_view text);

// Byte length of the UTF-8 sequence that starts with `lead`, or 0 when `lead`
// cannot start one.
std::size_t utf8SequenceLength(unsigned char lead);

}  // namespace dj::nrbf
