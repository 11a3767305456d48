#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "nrbf/DataVersion.h"
#include "nrbf/GameProgressData.h"
#include "nrbf/ObjectGraph.h"

namespace dj::nrbf {

// Names that every stream the game writes carries.
inline constexpr std::string_view kLibraryName =
    "Driftjump.Progress, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view kStringListTypeName =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// Whether the reference runtime finds its list of strings under the class
// name `name`: kStringListTypeName, or the same with less of the assembly name.
inline bool isStringListClass(std::string_view name) {
    return name.starts_with("System.Collections.Generic.List`1[[System.String,") && name.ends_with("]]");
}

// Progress file: whole stream to record. Fails with one message when the
// stream is not readable or its root is not a GameProgressData (for example a
// DataVersion).
Result<GameProgressData> decodeProgress(std::span<const std::uint8_t> bytes);
Result<GameProgressData> progressFromGraph(const ObjectGraph& graph);

// The stream the reference serializer writes for `progress`: library id 2,
// root id 1, lists as SystemClassWithMembersAndTypes then ClassWithId, list
// capacity as grown by Add (4, then doubling), each distinct string written
// once and referred to after that.
std::vector<std::uint8_t> encodeProgress(const GameProgressData& progress);

// Data-version file, same conventions.
Result<DataVersion> decodeDataVersion(std::span<const std::uint8_t> bytes);
Result<DataVersion> dataVersionFromGraph(const ObjectGraph& graph);
std::vector<std::uint8_t> encodeDataVersion(const DataVersion& version);

// Capacity of a list of strings after `size` Adds to an empty list.
std::int32_t listCapacityFor(std::size_t size);

}  // namespace dj::nrbf
