#pragma once

#include <cstdint>
#include <span>

#include "nrbf/ObjectGraph.h"
#include "nrbf/Result.h"

namespace dj::nrbf {

// Reads one MS-NRBF stream (header through MessageEnd) into an object graph.
//
// Accepts the record kinds SerializedStreamHeader, ClassWithId,
// SystemClassWithMembersAndTypes, ClassWithMembersAndTypes,
// BinaryObjectString, MemberReference, ObjectNull, MessageEnd, BinaryLibrary,
// ObjectNullMultiple256, ObjectNullMultiple and ArraySingleString; any other
// kind fails the read. References may point forwards or backwards; they are
// checked once the whole stream is in. Every input is treated as hostile: the
// read never recurses, never reads past the end, allocates only for bytes it
// has actually consumed, and reports the first problem as one message of the
// form "offset N: what is wrong". Bytes after MessageEnd are ignored, as the
// reference serializer does.
Result<ObjectGraph> readStream(std::span<const std::uint8_t> bytes);

}  // namespace dj::nrbf
