#pragma once

#include <cstdint>
#include <span>

#include "game/core/nrbf/ObjectGraph.h"
#include "game/core/nrbf/Result.h"

namespace dj::nrbf {

// Reads one MS-NRBF stream (header through MessageEnd) into an object graph,
// taking what the reference serializer (the BinaryFormatter of mono) takes.
//
// Every record kind but the remote-call ones (MethodCall, MethodReturn) is
// read. Classes without member types (ClassWithMembers,
// SystemClassWithMembers) are read for the classes the save files hold;
// arrays other than one-dimensional arrays of strings are checked and kept
// as OtherArray. Member values are kept as they stand, references among them
// unchecked, for the record decoders to take or leave; array entries must
// name objects that are in the stream, and strings where the array holds
// strings. Object ids are filed as the reference serializer files them: a
// negative id -N names the object of id N until an id -1 appears and its own
// object after that, a string given again under such an id replaces the
// first for the references that follow, and a string, or an object at the
// top level, may have id 0.
//
// Every input is treated as hostile: the read never recurses, never reads
// past the end, allocates only for bytes it has actually consumed, and
// reports the first problem as one message of the form "offset N: what is
// wrong". Bytes after MessageEnd are ignored, as the reference serializer
// does.
Result<ObjectGraph> readStream(std::span<const std::uint8_t> bytes);

}  // namespace dj::nrbf
