// Streams that must be refused: each with one clear message, no crash, no
// read past the end and no allocation sized from a claimed count.
#include <gtest/gtest.h>

#include <functional>

#include "AllocationProbe.h"
#include "StreamBuilder.h"
#include "TestFiles.h"
#include "nrbf/NrbfReader.h"
#include "nrbf/ProgressCodec.h"

namespace dj::nrbf::test {
namespace {

// Header, library 2, then the root record [1] of class "Box" with the given
// members; the caller writes the member values.
StreamBuilder box(const std::vector<MemberDef>& members) {
    // The root takes id 1 and the library id 2; the cases number further objects from 3 unless the
    // id is itself what they test.
    StreamBuilder s;
    s.header().library(2);
    return s.classRecord(1, "Box", members, 2);
}

// Makes string object 3 the value of the root's only member. The bytes go in as given, so
// malformed UTF-8 reaches the reader.
StreamBuilder boxWithName(std::string_view name) {
    return box({{"name", 1}}).str(3, name).end();
}

// One stream and the refusal expected for it. The stream comes from a function, so it is built
// when its case runs, under the trace that names the case.
struct HostileCase {
    const char* name;
    std::function<StreamBuilder()> build;
    const char* error;  // the whole message, or a part of it when it starts with '~'
};

// The reader reports one fault, so a new case has to be well formed up to the fault it is about;
// otherwise an earlier one supplies the message. A message given whole also fixes the offset, so
// changing bytes in front of the fault changes the expected text.
const HostileCase kHostile[] = {
    {"empty", [] { return StreamBuilder(); }, "offset 0: stream ends inside a byte (1 bytes needed, 0 left)"},
    {"shorter than a header", [] { return StreamBuilder().library(2).end(); },
     "offset 9: stream ends inside a 32-bit value (4 bytes needed, 1 left)"},
    {"unknown version", [] { return StreamBuilder().u8(0).i32(1).i32(-1).i32(2).i32(0).end(); },
     "offset 0: unsupported stream version 2.0"},
    {"root id 0",
     [] {
         StreamBuilder s;
         // The header takes 17 bytes, the library 9, the class record 17 and the end record 1,
         // together 44. The expected offset is thus the end of the stream: a root id that names
         // nothing is reported after the records are read, not at the header.
         return s.header(0).library(2).classRecord(0, "Box", {}, 2).end();
     },
     "offset 44: root id 0 names no object"},
    {"negative root id",
     [] {
         StreamBuilder s;
         // A record with id -1 does follow, so the refusal is due to the sign and not to a missing
         // object.
         return s.header(-1).library(2).classRecord(-1, "Box", {}, 2).end();
     },
     "~root id -1 names no object"},
    {"class id 0 inside another object",
     [] {
         // One member adds 7 bytes to the class record, 6 for its name and 1 for its type, which
         // makes 24. The inner record starts at 17 + 9 + 24 = 50, so the message points at the
         // first byte of the record, not at the id behind it.
         auto s = box({{"inner", 2}});
         return s.classRecord(0, "Inner", {}, 2).end();
     },
     "offset 50: object id 0"},
    {"array id 0 inside another object",
     [] {
         return box({{"items", 6}}).array(0, 1).null().end();
     },
     "~object id 0"},
    {"a string given again at the top level",
     [] {
         return box({{"name", 1}}).str(3, "x").str(3, "y").end();
     },
     "~duplicate object id 3"},
    {"a string given under the id of an object still being read",
     [] {
         // Inner claims id 3 before its members are read, so the clash shows although Inner is not
         // finished.
         return box({{"inner", 2}}).classRecord(3, "Inner", {{"name", 1}}, 2).str(3, "x").end();
     },
     "~duplicate object id 3"},
    {"a member string that an earlier field of its object names",
     [] {
         return progressWith(progressMembers(), [](StreamBuilder& s) {
             // The sixth value refers ahead to string 9, and the eighth is that string. It is the
             // placing inside the same object that is refused: a string that follows at the top
             // level may be referred to ahead.
             s.u64(0).i32(40).i32(0).i32(0).ref(3).ref(9).ref(5).str(9, "x");
             progressFlags(s);
         });
     },
     "~string 9 stands after a field of its object that names it"},
    {"a class id given twice, once negative",
     [] {
         // The first Inner is the member's value, the second stands at the top level. The message
         // speaks of a duplicate, so a negative id is not refused by itself on an inner class, but
         // it is still entered among the ids.
         return box({{"inner", 2}}).classRecord(-1, "Inner", {}, 2).classRecord(-1, "Inner", {}, 2).end();
     },
     "~duplicate object id -1"},
    {"duplicate object id",
     [] {
         return box({{"name", 1}}).str(1, "x").end();
     },
     "~duplicate object id 1"},
    {"duplicate id between top-level records",
     [] {
         return box({{"name", 1}}).ref(3).str(3, "x").str(3, "y").end();
     },
     "~duplicate object id 3"},
    {"reference to id 0",
     [] {
         return box({{"name", 1}}).ref(0).end();
     },
     "~reference to object id 0"},
    {"array entry naming an array",
     [] {
         // The only entry refers to its own array. Object 3 exists, so what is refused is its
         // type, unlike the missing object 9 in the next case.
         return box({{"items", 6}}).array(3, 1).ref(3).end();
     },
     "~reference to object 3 names a string array where a string belongs"},
    {"array entry naming nothing",
     [] {
         return box({{"items", 6}}).array(3, 2).null().ref(9).end();
     },
     "~reference to object 9, which is not in the stream"},
    {"unknown library id of a class",
     [] {
         StreamBuilder s;
         return s.header().library(2).classRecord(1, "Box", {}, 7).end();
     },
     "~unknown library id 7"},
    {"root names no object", [] { return StreamBuilder().header(5).library(2).str(1, "x").end(); },
     "~root id 5 names no object"},
    {"invalid UTF-8 byte pair", [] { return boxWithName("A\xC3\x28"); }, "~string is not valid UTF-8"},
    {"overlong UTF-8", [] { return boxWithName("\xC0\xAF"); }, "~string is not valid UTF-8"},
    {"UTF-8 surrogate", [] { return boxWithName("\xED\xA0\x80"); }, "~string is not valid UTF-8"},
    {"UTF-8 past U+10FFFF", [] { return boxWithName("\xF4\x90\x80\x80"); }, "~string is not valid UTF-8"},
    {"UTF-8 cut off before another string",
     [] {
         // E2 82 begins a three-byte character that never ends. String 3 ends at offset 66, and
         // string 4 follows with a kind byte and a four-byte id, so its length prefix is at 71.
         // The unfinished character is therefore reported at the next string, not at its own.
         return box({{"name", 1}, {"other", 1}}).str(3, "ok\xE2\x82").str(4, "x").end();
     },
     "~offset 71: string is not valid UTF-8"},
    {"UTF-8 cut off before an empty string and another",
     [] {
         // An empty string in between must not make the reader forget the unfinished character.
         return box({{"name", 1}, {"empty", 1}, {"other", 1}})
             .str(3, "ok\xE2\x82")
             .str(4, "")
             .str(5, "x")
             .end();
     },
     "~string is not valid UTF-8"},
    {"invalid UTF-8 in a member name",
     [] {
         return box({{"n\xFF", 1}}).null().end();
     },
     "~string is not valid UTF-8"},
    {"length prefix of 6 bytes",
     [] {
         // The fifth byte still has its top bit set, which announces a sixth. Five bytes of seven
         // bits are enough for any 31-bit length.
         return box({{"name", 1}}).u8(6).i32(3).raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).end();
     },
     "~string length prefix is longer than 5 bytes"},
    {"length 2^31",
     [] {
         // Each byte carries seven bits, lowest first: the four 0x80 add nothing, and 0x08 in
         // fifth place counts 8 * 2^28 = 2^31, one more than the largest length.
         return box({{"name", 1}}).u8(6).i32(3).raw({0x80, 0x80, 0x80, 0x80, 0x08}).end();
     },
     "~string length 2147483648 exceeds 2^31-1"},
    {"length 2^31-1 with nothing behind it",
     [] {
         // This is the largest length allowed, so the refusal has to come from comparing it with
         // what is left, which is only the end record.
         return box({{"name", 1}}).u8(6).i32(3).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).end();
     },
     "~stream ends inside a string (2147483647 bytes needed, 1 left)"},
    {"huge array that is not there",
     [] {
         // String 4 is read as the first entry; the end record then stands where the second
         // belongs.
         return box({{"items", 6}}).array(3, 0x7FFFFFFF).str(4, "a").end();
     },
     "~record 11 (MessageEnd) cannot stand as an entry of string array 3"},
    {"negative array length",
     [] {
         return box({{"items", 6}}).array(3, -1).end();
     },
     "~negative array length -1"},
    {"null run past the array",
     [] {
         return box({{"items", 6}}).array(3, 2).nulls256(3).end();
     },
     "~null run of 3 entries overruns string array 3 (2 entries left)"},
    {"negative null run",
     [] {
         // Taken as it stands, a run of -5 would raise the number of entries left from 2 to 7.
         return box({{"items", 6}}).array(3, 2).nulls(-5).end();
     },
     "~null run of -5 entries"},
    {"null run as a member value",
     [] {
         // A run counts entries of an array, while a member takes one value, so even a run of 1
         // does not serve as a null here.
         return box({{"name", 1}}).nulls256(1).end();
     },
     "~record 13 (ObjectNullMultiple256) cannot stand as the value of member \"name\""},
    {"null at the top level", [] { return StreamBuilder().header().null().end(); },
     "~record 10 (ObjectNull) cannot stand at the top level"},
    {"second header", [] { return StreamBuilder().header().header().end(); },
     "~record 0 (SerializedStreamHeader) cannot stand at the top level"},
    {"negative member count",
     [] { return StreamBuilder().header().library(2).u8(5).i32(1).lps("Box").i32(-2).end(); },
     "~negative member count -2"},
    {"unknown member type",
     [] {
         return box({{"name", 9}}).end();
     },
     "~unknown member type 9"},
    {"primitive type 4",
     [] {
         return box({{"n", 0, 4}}).end();
     },
     "~invalid primitive type 4"},
    {"primitive type Null",
     [] {
         return box({{"n", 0, 17}}).end();
     },
     "~invalid primitive type 17"},
    {"ClassWithId with unknown metadata",
     [] { return StreamBuilder().header(3).library(2).classWithId(3, 1).end(); },
     "~ClassWithId 3 names metadata id 1, which no earlier class record has"},
    {"unknown record kind", [] { return StreamBuilder().header().u8(99); }, "~unknown record kind 99"},
    {"class without member types that is not a save-file class",
     [] {
         // This kind of record gives member names without types, so the size of each value can
         // come only from a layout that the reader already knows.
         StreamBuilder s;
         return s.header().library(2).untypedClass(1, "Box", {"name"}, 2).null().end();
     },
     "~class \"Box\" comes without member types, and its layout is not known"},
    {"class without member types, names not its fields",
     [] {
         StreamBuilder s;
         return s.header().library(2).untypedClass(1, "DataVersion", {"major"}, 2).i32(1).end();
     },
     "~the members of \"DataVersion\" are not the fields of that class"},
    {"class without member types, a field named twice",
     [] {
         StreamBuilder s;
         return s.header()
             .library(2)
             .untypedClass(1, "DataVersion", {"major", "major"}, 2)
             .i32(1)
             .i32(2)
             .end();
     },
     "~the members of \"DataVersion\" are not the fields of that class"},
    {"MemberPrimitiveTyped of type Null",
     [] {
         return box({{"value", 2}}).typed(17).end();
     },
     "~invalid primitive type 17"},
    {"class inline in a string array",
     [] {
         // A string array takes no class inline, whereas an object array does, as the _items case
         // among the record-level problems shows.
         return box({{"items", 6}}).array(3, 1).classRecord(4, "Inner", {}, 2).end();
     },
     "~record 5 (ClassWithMembersAndTypes) cannot stand as an entry of string array 3"},
    {"object array entry naming nothing",
     [] {
         return box({{"items", 2}}).objectArray(3, 2).str(4, "a").ref(9).end();
     },
     "~reference to object 9, which is not in the stream"},
    {"null run past an object array",
     [] {
         return box({{"items", 2}}).objectArray(3, 2).nulls256(3).end();
     },
     "~null run of 3 entries overruns array 3 (2 entries left)"},
    {"negative primitive array length",
     [] {
         return box({{"items", 2}}).primitiveArray(3, -1, 8).end();
     },
     "~negative array length -1"},
    {"primitive array of type Null",
     [] {
         return box({{"items", 2}}).primitiveArray(3, 1, 17).end();
     },
     "~invalid primitive type 17"},
    {"BinaryArray of rank 0",
     [] {
         return box({{"items", 2}}).binaryArray(3, 0, {}, {}, 1).end();
     },
     "~array rank 0"},
    {"BinaryArray of unknown kind",
     [] {
         return box({{"items", 2}}).binaryArray(3, 9, {1}, {}, 1).null().end();
     },
     "~unknown array kind 9"},
    {"BinaryArray with a negative length",
     [] {
         // Only the second length is negative, so checking the first alone would miss it.
         return box({{"items", 2}}).binaryArray(3, 2, {2, -1}, {}, 1).end();
     },
     "~negative array length -1"},
    {"BinaryArray of more than 2^31-1 entries",
     [] {
         // Each length is in range, but 65536 * 65536 is 2^32, which 32-bit arithmetic would turn
         // into 0, an empty array.
         return box({{"items", 2}}).binaryArray(3, 2, {65536, 65536}, {}, 0, 1).end();
     },
     "~array of more than 2^31-1 entries"},
    {"BinaryArray of a class in an unknown library",
     [] {
         return box({{"items", 2}}).binaryArray(3, 0, {1}, {}, 4).lps("Inner").i32(9).null().end();
     },
     "~unknown library id 9"},
};

TEST(HostileStreams, FailWithOneClearMessage) {
    for (const HostileCase& c : kHostile) {
        SCOPED_TRACE(c.name);
        // The builder is a temporary and is gone after this statement, so the result must own the
        // error text that is read below.
        const auto result = readStream(c.build().bytes);
        ASSERT_FALSE(result.ok());
        const std::string& error = result.error();
        EXPECT_EQ(error.rfind("offset ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The mark is skipped by the + 1. Such a case leaves the offset's value open, though the
        // check above still demands that the message starts with one.
        if (c.error[0] == '~')
            EXPECT_NE(error.find(c.error + 1), std::string::npos) << error;
        else
            EXPECT_EQ(error, c.error);
    }
}

TEST(HostileStreams, UnsupportedRecordKindsAreNamed) {
    // Remote calls, which the reference serializer reads as messages, not as objects.
    const std::pair<std::uint8_t, const char*> kinds[] = {
        {21, "MethodCall"},
        {22, "MethodReturn"},
    };
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(name);
        // The kind is tried at the top level and as a member's value. Nothing follows the kind
        // byte, so the refusal must come before the record's contents are read, or the message
        // would be about the end of the stream.
        for (auto s : {StreamBuilder().header().u8(kind), box({{"value", 2}}).u8(kind)}) {
            const auto result = readStream(s.bytes);
            ASSERT_FALSE(result.ok());
            EXPECT_NE(result.error().find(std::to_string(kind) + " (" + name + ") is not supported"),
                      std::string::npos)
                << result.error();
        }
    }
}

TEST(HostileStreams, EveryTruncationFails) {
    for (const char* file : {"mono-many.dat", "mono-nulls.dat", "mono-dataversion.dat",
                             "mono-types-when-needed.dat", "mono-xsd-string.dat"}) {
        SCOPED_TRACE(file);
        const auto whole = golden(file);
        // If the whole file were refused, every prefix could fail for that same reason and the
        // loop would prove nothing.
        ASSERT_TRUE(readStream(whole).ok());
        for (std::size_t length = 0; length < whole.size(); ++length) {
            // Each prefix is a vector of its own, so the bytes behind the cut are not there for an
            // overrun to read unnoticed. The lengths run from 0 to one byte short of the file.
            const std::vector<std::uint8_t> prefix(whole.begin(),
                                                   whole.begin() + static_cast<std::ptrdiff_t>(length));
            const auto result = readStream(prefix);
            ASSERT_FALSE(result.ok()) << "prefix of " << length << " bytes was accepted";
            ASSERT_EQ(result.error().rfind("offset ", 0), 0u) << result.error();
        }
    }
}

TEST(HostileStreams, ClaimedCountsAllocateNothingUpFront) {
    // Even at one byte per entry, a claimed count of 2^31-1 would ask for 2 GiB at once.
    constexpr std::size_t kLimit = 64 * 1024;
    // The claims stay within the allowed range, so none is refused for its size alone: the
    // BinaryArray has 32767 * 65535 = 2147385345 entries, just under 2^31-1.
    const std::vector<StreamBuilder> claims = {
        box({{"items", 6}}).array(3, 0x7FFFFFFF).str(4, "a").str(5, "b"),     // huge array, cut off
        box({{"items", 2}}).objectArray(3, 0x7FFFFFFF).str(4, "a"),           // huge object array, cut off
        box({{"items", 2}}).primitiveArray(3, 0x7FFFFFFF, 13).u64(0),         // huge primitive array, cut off
        box({{"items", 2}}).binaryArray(3, 2, {0x7FFF, 0xFFFF}, {}, 0, 8),    // huge BinaryArray, cut off
        box({{"name", 1}}).u8(6).i32(3).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}),  // huge string, cut off
        StreamBuilder().header().library(2).u8(5).i32(1).lps("Box").i32(0x7FFFFFFF).lps("a"),  // huge member
                                                                                               // count
    };
    for (std::size_t i = 0; i < claims.size(); ++i) {
        SCOPED_TRACE(i);
        // A new probe for each claim clears the maximum. It starts after the streams are built, so
        // their buffers do not count.
        AllocationProbe probe;
        const auto result = readStream(claims[i].bytes);
        EXPECT_FALSE(result.ok());
        EXPECT_LT(probe.largest(), kLimit);
    }
}

TEST(HostileStreams, HugeNullArrayStaysSmallAndIsNoList) {
    // 2^31-1 entries in one ObjectNullMultiple: a valid stream, and a few
    // bytes in memory; as a list of 2^31-1 null names it is past the bound.
    auto s = progressPrefix();
    // The root refers ahead to lists 3 and 5, whose records follow at the top level once the
    // root's own values are complete.
    s.ref(3).null().ref(5).null();
    progressFlags(s);
    // The list's _size equals the length of array 7, so the two agree and only the bound on the
    // total is left to refuse it.
    s.listRecord(3).ref(7).i32(0x7FFFFFFF).i32(0);
    // List 5 takes its member layout from the class record with id 3, which therefore has to come
    // first. It shares array 7, but with _size 0 it adds no entries.
    s.classWithId(5, 3).ref(7).i32(0).i32(0);
    s.array(7, 0x7FFFFFFF).nulls(0x7FFFFFFF);
    s.end();
    // The probe outlives both steps, so the limit covers reading and decoding alike: neither may
    // spread the run out into single entries.
    AllocationProbe probe;
    const auto graph = readStream(s.bytes);
    ASSERT_TRUE(graph.ok()) << graph.error();
    const auto decoded = progressFromGraph(graph.value());
    ASSERT_FALSE(decoded.ok());
    EXPECT_EQ(decoded.error(), "list entries and names add up to more than 16777216 bytes");
    EXPECT_LT(probe.largest(), 64u * 1024);
}

TEST(HostileStreams, SharedNamesCannotMultiplyWithoutBound) {
    // One 1 MiB name referred to from 64 list entries: 64 MiB of names from a
    // 1 MiB stream.
    auto s = progressPrefix();
    s.ref(3).null().ref(5).null();
    progressFlags(s);
    s.listRecord(3).ref(7).i32(64).i32(64);
    s.classWithId(5, 3).ref(7).i32(0).i32(0);
    // The name's bytes stand in the stream once. Since 17 * 1048576 = 17825792 is already past the
    // bound of 16777216, 64 uses are well beyond it.
    s.array(7, 64).str(8, std::string(1 << 20, 'x'));
    // Entry 0 is the string itself, so 63 references fill the rest of the array.
    for (int i = 1; i < 64; ++i) s.ref(8);
    const auto decoded = decodeProgress(s.end().bytes);
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error().find("names add up to more than"), std::string::npos) << decoded.error();
}

TEST(HostileStreams, RecordLevelProblemsAreNamed) {
    struct Case {
        const char* name;
        std::function<StreamBuilder()> build;
        const char* error;
    };
    // Here the fault lies in what the objects mean for the record, not at a place in the stream,
    // so the messages carry no offset and are compared whole.
    const Case cases[] = {
        {"string root", [] { return StreamBuilder().header().str(1, "x").end(); },
         "root object is a string, not a GameProgressData"},
        // The reference runtime stores what a field should not hold without
        // a check; there is no value to take from it.
        {"a string field naming no object",
         [] {
             // A member may refer to an object that is not in the stream, and the fault shows only
             // when the field needs a string. For an array entry the reader itself refuses this.
             return progressWith({{"currentCharacter", 1}}, [](StreamBuilder& s) { s.ref(9); });
         },
         "currentCharacter is not a string"},
        {"a string field naming a list",
         [] {
             return progressWith({{"currentCharacter", 1}}, [](StreamBuilder& s) { s.ref(3); });
         },
         "currentCharacter is not a string"},
        {"a list field naming a string",
         [] {
             return progressWith({{"unlockedLevels", 2}}, [](StreamBuilder& s) { s.str(9, "x"); });
         },
         "unlockedLevels is not a list object"},
        {"a list field naming the root",
         [] {
             // The root is a class object just as a list is, so the check has to go by the class
             // and not only by the value being an object.
             return progressWith({{"unlockedLevels", 2}}, [](StreamBuilder& s) { s.ref(1); });
         },
         "unlockedLevels is a GameProgressData, not a list of strings"},
        {"a number field naming a string",
         [] {
             return progressWith({{"currentStars", 2}}, [](StreamBuilder& s) { s.str(9, "5"); });
         },
         "GameProgressData.currentStars is not Int32"},
        {"a number field given a Decimal",
         [] {
             // A Decimal is written as text, here "5". It is not converted, although the number
             // would fit an Int32.
             return progressWith({{"currentStars", 0, 5}}, [](StreamBuilder& s) { s.lps("5"); });
         },
         "GameProgressData.currentStars is not Int32"},
        {"_items holding an object that is no string",
         [] {
             auto s = progressPrefix();
             // Both list fields refer to list 3, so one list record is enough for this case and
             // for those below that do the same.
             s.ref(3).null().ref(3).null();
             progressFlags(s);
             return s.listRecord(3).ref(7).i32(1).i32(1).objectArray(7, 1).classRecord(4, "Box", {}, 2).end();
         },
         "unlockedCharacters entry 0 is not a string"},
        {"_items as an array of integers",
         [] {
             auto s = progressPrefix();
             s.ref(3).null().ref(3).null();
             progressFlags(s);
             return s.listRecord(3).ref(7).i32(1).i32(1).primitiveArray(7, 1, 8).i32(5).end();
         },
         "unlockedCharacters._items is not a string array"},
        {"a primitive value among the names",
         [] {
             auto s = progressPrefix();
             s.ref(3).null().ref(3).null();
             progressFlags(s);
             // Entry 0 is a proper name and the number comes second, so looking at the first entry
             // alone would not find the fault.
             return s.listRecord(3).ref(7).i32(2).i32(1).array(7, 2).str(4, "A").typed(8).i32(5).end();
         },
         "unlockedCharacters entry 1 is not a string"},
        {"a list of one name without _items",
         [] {
             auto s = progressPrefix();
             s.ref(3).null().ref(3).null();
             progressFlags(s);
             return s.listRecord(3).null().i32(1).i32(1).end();
         },
         "unlockedCharacters has _size 1 but no _items"},
        // The reference serializer leaves the member of an inline array null:
        // a list that throws on every use.
        {"_items inline in its list",
         [] {
             auto s = progressPrefix();
             // List 3 stands inline as a member's value, and array 7 inline within it. Later
             // members refer back to the list and to string 4 inside the array, so the array's
             // contents are still read although the list ends up without _items.
             s.listRecord(3).array(7, 1).str(4, "A").i32(1).i32(1);
             s.null().ref(3).ref(4);
             progressFlags(s);
             return s.end();
         },
         "unlockedCharacters has _size 1 but no _items"},
        {"saveTime past the largest date",
         [] {
             StreamBuilder s;
             s.header().library(2).classRecord(1, "GameProgressData", {{"saveTime", 0, 13}}, 2);
             // One past kMaxTicks is the smallest value to be refused. It is below 2^62, so the
             // two kind bits stay 0 and the ticks arrive unchanged.
             return s.u64(static_cast<std::uint64_t>(DateTime::kMaxTicks) + 1).end();
         },
         "saveTime has 3155378976000000000 ticks, past the largest date"},
        // The reference serializer takes these bits into the field unchecked;
        // written back, they would make a file that neither side can read.
        {"saveTime past the largest date from an Int64",
         [] {
             StreamBuilder s;
             s.header().library(2).classRecord(1, "GameProgressData", {{"saveTime", 0, 9}}, 2);
             // The same number comes as an Int64 here, so a range check made only while reading
             // date values would miss it.
             return s.u64(static_cast<std::uint64_t>(DateTime::kMaxTicks) + 1).end();
         },
         "saveTime has 3155378976000000000 ticks, past the largest date"},
        {"_size beyond the array",
         [] {
             auto s = progressPrefix();
             s.ref(3).null().ref(3).null();
             progressFlags(s);
             // All 4 entries are null and still count as room: _size is held against the array's
             // length, not against the names present.
             return s.listRecord(3).ref(7).i32(5).i32(0).array(7, 4).nulls256(4).end();
         },
         "unlockedCharacters has _size 5 but room for 4"},
        {"negative _size",
         [] {
             auto s = progressPrefix();
             s.ref(3).null().ref(3).null();
             progressFlags(s);
             // The array is empty, and -1 is not greater than 0, so comparing _size with the
             // length alone would let it through.
             return s.listRecord(3).ref(7).i32(-1).i32(0).array(7, 0).end();
         },
         "unlockedCharacters has a negative _size -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = decodeProgress(c.build().bytes);
        ASSERT_FALSE(decoded.ok());
        EXPECT_EQ(decoded.error(), c.error);
    }
}

}  // namespace
}  // namespace dj::nrbf::test
