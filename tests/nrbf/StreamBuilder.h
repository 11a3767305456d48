#pragma once

// Hand-assembles MS-NRBF byte streams for tests, independent of the
// library's own writer, so hostile and unusual layouts can be spelled out.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace dj::nrbf::test {

struct MemberDef {
    std::string name;
    std::uint8_t binaryType;     // 0 Primitive, 1 String, 3 SystemClass, 6 StringArray, ...
    std::uint8_t extra = 0;      // primitive type for 0 and 7
    std::string className = {};  // for 3 and 4
    std::int32_t libraryId = 0;  // for 4
};

inline const std::string kListType =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

class StreamBuilder {
  public:
    StreamBuilder& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBuilder& i32(std::int32_t v) {
        for (int k = 0; k < 4; ++k) u8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
        return *this;
    }
    StreamBuilder& u64(std::uint64_t v) {
        for (int k = 0; k < 8; ++k) u8(static_cast<std::uint8_t>(v >> (8 * k)));
        return *this;
    }
    StreamBuilder& raw(std::initializer_list<std::uint8_t> b) {
        bytes.insert(bytes.end(), b);
        return *this;
    }
    // Length-prefixed; `text` may hold any bytes, valid UTF-8 or not.
    StreamBuilder& lps(std::string_view text) {
        std::size_t n = text.size();
        do {
            u8(static_cast<std::uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            n >>= 7;
        } while (n);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }

    StreamBuilder& header(std::int32_t rootId = 1) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
    StreamBuilder& library(std::int32_t id, std::string_view name = "Lib") {
        return u8(12).i32(id).lps(name);
    }
    StreamBuilder& end() { return u8(11); }
    StreamBuilder& str(std::int32_t id, std::string_view text) { return u8(6).i32(id).lps(text); }
    StreamBuilder& ref(std::int32_t id) { return u8(9).i32(id); }
    StreamBuilder& null() { return u8(10); }
    StreamBuilder& nulls256(std::uint8_t n) { return u8(13).u8(n); }
    StreamBuilder& nulls(std::int32_t n) { return u8(14).i32(n); }
    StreamBuilder& array(std::int32_t id, std::int32_t length) { return u8(17).i32(id).i32(length); }
    StreamBuilder& classWithId(std::int32_t id, std::int32_t metadataId) {
        return u8(1).i32(id).i32(metadataId);
    }
    // MemberPrimitiveTyped up to its value.
    StreamBuilder& typed(std::uint8_t primitiveType) { return u8(8).u8(primitiveType); }
    // ArraySinglePrimitive and ArraySingleObject up to their entries.
    StreamBuilder& primitiveArray(std::int32_t id, std::int32_t length, std::uint8_t primitiveType) {
        return u8(15).i32(id).i32(length).u8(primitiveType);
    }
    StreamBuilder& objectArray(std::int32_t id, std::int32_t length) { return u8(16).i32(id).i32(length); }
    // BinaryArray up to its entries; lower bounds only for the offset kinds
    // (3, 4, 5); `extra` as in a MemberDef.
    StreamBuilder& binaryArray(std::int32_t id, std::uint8_t kind,
                               std::initializer_list<std::int32_t> lengths,
                               std::initializer_list<std::int32_t> lowerBounds, std::uint8_t entryType,
                               std::uint8_t extra = 0) {
        u8(7).i32(id).u8(kind).i32(static_cast<std::int32_t>(lengths.size()));
        for (std::int32_t n : lengths) i32(n);
        for (std::int32_t n : lowerBounds) i32(n);
        u8(entryType);
        if (entryType == 0 || entryType == 7) u8(extra);
        return *this;
    }

    // ClassWithMembers (libraryId given) or SystemClassWithMembers (libraryId
    // 0): member names without types, up to the member values.
    StreamBuilder& untypedClass(std::int32_t id, std::string_view name,
                                const std::vector<std::string>& members, std::int32_t libraryId = 0) {
        u8(libraryId ? 3 : 2).i32(id).lps(name).i32(static_cast<std::int32_t>(members.size()));
        for (const auto& m : members) lps(m);
        if (libraryId) i32(libraryId);
        return *this;
    }

    // ClassWithMembersAndTypes (libraryId given) or SystemClassWithMembersAndTypes
    // (libraryId 0), up to the member values.
    StreamBuilder& classRecord(std::int32_t id, std::string_view name, const std::vector<MemberDef>& members,
                               std::int32_t libraryId = 0) {
        u8(libraryId ? 5 : 4).i32(id).lps(name).i32(static_cast<std::int32_t>(members.size()));
        for (const auto& m : members) lps(m.name);
        for (const auto& m : members) u8(m.binaryType);
        for (const auto& m : members) {
            if (m.binaryType == 0 || m.binaryType == 7) u8(m.extra);
            if (m.binaryType == 3) lps(m.className);
            if (m.binaryType == 4) lps(m.className).i32(m.libraryId);
        }
        if (libraryId) i32(libraryId);
        return *this;
    }

    // The list layout: _items, _size, _version.
    StreamBuilder& listRecord(std::int32_t id) {
        return classRecord(id, kListType, {{"_items", 6}, {"_size", 0, 8}, {"_version", 0, 8}});
    }

    std::vector<std::uint8_t> bytes;
};

inline std::vector<MemberDef> progressMembers() {
    return {{"saveTime", 0, 13},
            {"currentStars", 0, 8},
            {"topScore", 0, 8},
            {"lastScore", 0, 8},
            {"unlockedCharacters", 3, 0, kListType},
            {"currentCharacter", 1},
            {"unlockedLevels", 3, 0, kListType},
            {"currentLevel", 1},
            {"isSoundOn", 0, 1},
            {"isTutorialTapShown", 0, 1},
            {"rateMeCount", 0, 8}};
}

// Header, library 2 and the GameProgressData root record [1], followed by
// saveTime (0) and the three numbers 40, 0, 0: the caller goes on with the
// unlockedCharacters value.
inline StreamBuilder progressPrefix() {
    StreamBuilder s;
    s.header().library(2, "Driftjump.Progress, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    s.classRecord(1, "GameProgressData", progressMembers(), 2).u64(0).i32(40).i32(0).i32(0);
    return s;
}

// The tail of the root after currentLevel: both flags true and rateMeCount 0.
inline StreamBuilder& progressFlags(StreamBuilder& s) {
    return s.u8(1).u8(1).i32(0);
}

// A progress stream whose root has `members`, their values written by
// `values`. Lists 3 and 5, holding "A" and "L", follow at the top level.
template <class Values>
StreamBuilder progressWith(const std::vector<MemberDef>& members, Values values) {
    StreamBuilder s;
    s.header().library(2, "Driftjump.Progress, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    s.classRecord(1, "GameProgressData", members, 2);
    values(s);
    s.listRecord(3).ref(7).i32(1).i32(1);
    s.classWithId(5, 3).ref(8).i32(1).i32(1);
    s.array(7, 1).str(4, "A");
    s.array(8, 1).str(6, "L");
    return s.end();
}

// The progress members with some replaced by the members of the same name in `changed`.
inline std::vector<MemberDef> progressMembersWith(const std::vector<MemberDef>& changed) {
    std::vector<MemberDef> members = progressMembers();
    for (MemberDef& m : members)
        for (const MemberDef& c : changed)
            if (c.name == m.name) m = c;
    return members;
}

}  // namespace dj::nrbf::test
