#pragma once

#include <cstdint>
#include <span>

#include "base/Result.h"
#include "nrbf/ObjectGraph.h"

namespace dj::nrbf {

// Reads one MS-NRBF stream (header through MessageEnd) into an object graph,
// taking what the reference serializer (the BinaryFormatter of mono) takes:
// - every record kind but the remote-call ones (MethodCall, MethodReturn);
//   classes without member types (ClassWithMembers, SystemClassWithMembers)
//   for the classes the save files hold, whose field types they take;
// - member values as they stand, references among them unchecked, for the
//   record decoders to take or leave; an array inline in a member or entry
//   is read but leaves that member or entry null;
// - array entries that name objects in the stream, strings where the array
//   holds strings; an array of strings or objects, of any dimensions, is
//   kept as a StringArray, any other as an OtherArray;
// - object ids as the reference serializer files them: a negative id -N
//   names the object of id N until an id -1 appears, and its own object
//   after that; a string inside an object or array given under the id of an
//   object read before replaces it; a string, or an object at the top level,
//   may have id 0.
//
// Every input is treated as hostile: the read never recurses, never reads
// past the end, allocates only for bytes it has actually consumed (but for
// the first buffer of the graph's arena, of at most 4 KiB and four times the
// input's size), and reports the first problem as one message of the form
// "offset N: what is wrong". Bytes after MessageEnd are ignored, as the
// reference serializer does. The graph keeps copies of the texts it holds,
// so it may outlive `bytes`.
Result<ObjectGraph> readStream(std::span<const std::uint8_t> bytes);

// As readStream, but the graph's texts view `bytes` where the stream holds
// them as they stand (all but those that take part of a UTF-8 sequence from
// the string before), so `bytes` must outlive the graph.
Result<ObjectGraph> readStreamInPlace(std::span<const std::uint8_t> bytes);

}  // namespace dj::nrbf
