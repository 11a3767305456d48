// Progress streams laid out in ways the reference serializer may write or
// that the format allows: the reader must take them all.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "StreamBuilder.h"
#include "nrbf/NrbfReader.h"
#include "nrbf/ProgressCodec.h"

namespace dj::nrbf::test {
namespace {

using Names = std::vector<NullableString>;

// Fields not passed in keep the defaults of GameProgressData. They are compared with what
// progressPrefix and progressFlags write, so they have to be 40 stars, both flags true, and zero
// for the save time, the two scores and rateMeCount. A case that writes other values changes the
// result itself.
GameProgressData expected(Names characters, NullableString character, Names levels, NullableString level) {
    GameProgressData p;
    p.unlockedCharacters = std::move(characters);
    p.currentCharacter = std::move(character);
    p.unlockedLevels = std::move(levels);
    p.currentLevel = std::move(level);
    return p;
}

// A record whose two Boolean members carry the bytes `sound` and `tutorial`.
StreamBuilder withFlagBytes(std::uint8_t sound, std::uint8_t tutorial) {
    auto s = progressPrefix();
    // The values for unlockedCharacters, currentCharacter, unlockedLevels and currentLevel, in
    // that order. The lists 3 and 5 are named before their records appear; the two names stand
    // inline and so define ids 4 and 6 for the arrays below.
    s.ref(3).str(4, "A").ref(5).str(6, "L");
    // Written out instead of calling progressFlags, which can write nothing but two true flags.
    s.u8(sound).u8(tutorial).i32(0);
    s.listRecord(3).ref(7).i32(1).i32(1);
    // A ClassWithId carries no names or types. It takes them from object 3, so that list's full
    // record has to come first.
    s.classWithId(5, 3).ref(8).i32(1).i32(1);
    s.array(7, 1).ref(4);
    s.array(8, 1).ref(6);
    return s.end();
}

GameProgressData withFlags(bool sound, bool tutorial) {
    // Must name the same lists and names that withFlagBytes writes; the flags are then the one
    // thing that differs between its cases.
    GameProgressData p = expected({"A"}, "A", {"L"}, "L");
    p.isSoundOn = sound;
    p.isTutorialTapShown = tutorial;
    return p;
}

// One stream and the record it must decode to. The tables are built during static initialization,
// including every `want`, while `build` runs inside the test that loops over the table.
struct LayoutCase {
    const char* name;
    std::function<StreamBuilder()> build;
    GameProgressData want;
};

const LayoutCase kLayouts[] = {
    {"capacity larger than size, tail in all three null records",
     [] {
         auto s = progressPrefix();
         s.ref(3).str(4, "A").ref(5).str(6, "L");
         progressFlags(s);
         // _size 2 and _version 9: the list takes two names from an array that has room for 300.
         s.listRecord(3).ref(7).i32(2).i32(9);
         s.classWithId(5, 3).ref(8).i32(1).i32(1);
         // The entries must add up to the declared length: one reference, one string, one null,
         // then 9 and 288 nulls make 300. Too few, and the reader would take the next record for
         // an entry.
         s.array(7, 300).ref(4).str(9, "B").null().nulls256(9).nulls(288);
         s.array(8, 3).ref(6).nulls256(2);
         return s.end();
     },
     expected({"A", "B"}, "A", {"L"}, "L")},
    {"second list as a full SystemClassWithMembersAndTypes",
     [] {
         auto s = progressPrefix();
         s.ref(3).str(4, "A").ref(5).str(6, "L");
         progressFlags(s);
         s.listRecord(3).ref(7).i32(1).i32(1);
         // Repeats the type name, member names and types instead of pointing to object 3, so the
         // same class is described twice in one stream.
         s.listRecord(5).ref(8).i32(1).i32(1);
         s.array(7, 1).ref(4);
         s.array(8, 1).ref(6);
         return s.end();
     },
     expected({"A"}, "A", {"L"}, "L")},
    {"names past _size are ignored even when they are strings",
     [] {
         auto s = progressPrefix();
         // Null for both current names, which must come out as a null string and not as an empty
         // one.
         s.ref(3).null().ref(5).null();
         progressFlags(s);
         s.listRecord(3).ref(7).i32(1).i32(4);
         s.classWithId(5, 3).ref(7).i32(3).i32(4);  // both lists share one array
         // List 3 has _size 1 and takes P; list 5 has _size 3 and takes P, Q, R. S lies past both
         // sizes and appears in neither.
         s.array(7, 4).str(8, "P").str(9, "Q").str(10, "R").str(11, "S");
         return s.end();
     },
     expected({"P"}, NullableString(), {"P", "Q", "R"}, NullableString())},
    {"forward references: every string stands at the end",
     [] {
         auto s = progressPrefix();
         // Neither 20 nor 21 has been read at this point, so the reader has to keep the ids and
         // resolve them once the strings at the end are in.
         s.ref(3).ref(20).ref(5).ref(21);
         progressFlags(s);
         s.listRecord(3).ref(7).i32(2).i32(2);
         s.classWithId(5, 3).ref(8).i32(1).i32(1);
         // The array names the strings in the opposite order to the one they are stored in; the
         // list must follow the array: L9, then C2.
         s.array(7, 2).ref(21).ref(20);
         s.array(8, 1).ref(22);
         s.str(20, "C2").str(21, "L9").str(22, "L1");
         return s.end();
     },
     expected({"L9", "C2"}, "C2", {"L1"}, "L9")},
    {"backward references: root written last",
     [] {
         StreamBuilder s;
         // The header already says that the root has id 1, though six other records come before
         // it. Taking the first object as the root would pick the string "Hero". progressPrefix
         // cannot be used, as it writes the root straight after the library.
         s.header(1).library(2, "Driftjump.Progress");
         s.str(30, "Hero");
         s.array(31, 4).ref(30).nulls256(3);
         s.listRecord(40).ref(31).i32(1).i32(1);
         // Both lists share array 31, so "Hero" is expected in each of them.
         s.classWithId(41, 40).ref(31).i32(1).i32(1);
         s.classRecord(1, "GameProgressData", progressMembers(), 2).u64(0).i32(40).i32(0).i32(0);
         s.ref(40).ref(30).ref(41).str(32, "World");
         progressFlags(s);
         return s.end();
     },
     expected({"Hero"}, "Hero", {"Hero"}, "World")},
    {"lists inline in the root, a library record among the members",
     [] {
         auto s = progressPrefix();
         // The list's own three values follow at once, before the root's next member. The reader
         // must finish this nested object and then go on with currentCharacter in the root.
         s.listRecord(3).ref(7).i32(1).i32(1);
         s.null();
         // The library record fills no member: the value of unlockedLevels is the ClassWithId
         // after it. Counting the library as a value would shift all later members by one.
         s.library(9, "Other").classWithId(5, 3).ref(7).i32(1).i32(1);
         s.ref(4);
         progressFlags(s);
         return s.array(7, 1).str(4, "A").end();
     },
     expected({"A"}, NullableString(), {"A"}, "A")},
    // An array that stands inside an object or array is read and can be
    // referred to, but the reference serializer leaves the member or entry
    // it stands in null.
    {"arrays inline in a list and in an array",
     [] {
         auto s = progressPrefix();
         s.ref(3).str(4, "A").ref(5).str(6, "L");
         progressFlags(s);
         // _size 2 covers the entry in which array 9 stands, so the null left there shows up in
         // the list as a null name.
         s.listRecord(3).ref(7).i32(2).i32(1);
         // Array 8 is the value of _items here, and that member stays null. With _size 0 the list
         // is still valid and comes out empty, although the array holds "L".
         s.listRecord(5).array(8, 1).ref(6).i32(0).i32(1);
         // Two entries: the reference to "A", then array 9 with its single entry, another
         // reference to 4. The last ref belongs to the inner array and not to this one.
         s.array(7, 2).ref(4).array(9, 1).ref(4);
         s.listRecord(10).ref(8).i32(1).i32(1);  // the inline array 8, referred to
         return s.end();
     },
     expected({"A", NullableString()}, "A", {}, "L")},
    {"null entries inside _size are null names",
     [] {
         auto s = progressPrefix();
         s.ref(3).str(4, "A").ref(5).null();
         progressFlags(s);
         s.listRecord(3).ref(7).i32(5).i32(5);
         s.classWithId(5, 3).ref(8).i32(2).i32(2);
         // One null, "A", two nulls, "B" and three nulls fill the 8 entries. _size 5 ends just
         // after "B", so the list is null, A, null, null, B: a null run has to be expanded in
         // place and not skipped.
         s.array(7, 8).null().ref(4).nulls256(2).str(9, "B").nulls(3);
         s.array(8, 2).nulls(2);
         return s.end();
     },
     expected({NullableString(), "A", NullableString(), NullableString(), "B"}, "A",
              {NullableString(), NullableString()}, NullableString())},
    {"header record byte other than 0",
     [] {
         auto s = withFlagBytes(1, 0);
         // Byte 0 is the record type that header() wrote. The ids and version numbers after it
         // stay as they were, and the stream must read as if the byte were still 0.
         s.bytes[0] = 0x63;
         return s;
     },
     withFlags(true, false)},
    {"a library id given twice, null runs of no entries, a five-byte length prefix",
     [] {
         auto s = progressPrefix();
         // Of the fifth length byte only the low four bits count: 0x70 adds nothing.
         s.ref(3).u8(6).i32(4).raw({0x81, 0x80, 0x80, 0x80, 0x70}).raw({'A'});
         // Library 2 was already declared in progressPrefix. The second declaration, standing
         // between two member values, must be neither an error nor a value.
         s.ref(5).library(2, "Again").str(6, "L");
         progressFlags(s);
         s.listRecord(3).ref(7).i32(1).i32(1);
         s.classWithId(5, 3).ref(8).i32(1).i32(1);
         // Runs of zero nulls use up no entry, so the array of length 1 still has room for its
         // reference. Counting a run as at least one entry would overfill it.
         s.array(7, 1).nulls256(0).nulls(0).ref(4);
         s.array(8, 1).nulls(0).ref(6);
         return s.end();
     },
     expected({"A"}, "A", {"L"}, "L")},
    {"a UTF-8 sequence split between two strings",
     [] {
         auto s = progressPrefix();
         // U+20AC is E2 82 AC in UTF-8. The first two bytes end one string and the third begins
         // the next one in the stream, so decoder state must carry over between strings. The
         // character goes to the string that completes it: "ok" and then the sign followed by
         // "_1". The underscore also ends the hex escape; a digit there would be read as part of
         // it.
         s.ref(3).str(4, "ok\xE2\x82").ref(5).str(6, "\xAC_1");
         progressFlags(s);
         s.listRecord(3).ref(7).i32(1).i32(1);
         s.classWithId(5, 3).ref(8).i32(1).i32(1);
         s.array(7, 1).ref(4);
         s.array(8, 1).ref(6);
         return s.end();
     },
     expected({"ok"}, "ok", {"\u20AC_1"}, "\u20AC_1")},
    {"strings of id 0, an unreferenced class of id 0",
     [] {
         auto s = progressPrefix();
         // Id 0 is used for four strings with different texts. Each value must stay in the place
         // where it was written; looking them up by id would mix them up or report a duplicate.
         s.ref(3).str(0, "A").ref(5).str(0, "L");
         progressFlags(s);
         s.listRecord(3).ref(7).i32(1).i32(1);
         s.classWithId(5, 3).ref(8).i32(1).i32(1);
         s.array(7, 1).str(0, "B");
         s.array(8, 1).str(0, "M");
         // A class without members, so no values follow it. Nothing refers to it, and it must not
         // clash with the strings of the same id.
         s.classRecord(0, "Box", {}, 2);
         return s.end();
     },
     expected({"B"}, "A", {"M"}, "L")},
    // What the reference serializer writes with its type format XsdString:
    // every string inline with id -1.
    {"strings that all have id -1",
     [] {
         auto s = progressPrefix();
         // Repeating -1 must not count as a duplicate id or as a replacement: "A" and "L" stay
         // apart although they share it.
         s.ref(3).str(-1, "A").ref(5).str(-1, "L");
         progressFlags(s);
         s.listRecord(3).ref(7).i32(1).i32(1);
         s.classWithId(5, 3).ref(8).i32(1).i32(1);
         s.array(7, 1).str(-1, "A");
         s.array(8, 1).str(-1, "L");
         return s.end();
     },
     expected({"A"}, "A", {"L"}, "L")},
    // A negative id -N names the object of id N.
    {"negative ids: objects, references and strings given again",
     [] {
         auto s = progressPrefix();
         // -4 names object 4 again, so later references to 4 give "B". The "A" standing inline as
         // currentCharacter is not touched by that, as the expected record shows.
         s.ref(-3).str(4, "A").ref(-5).str(-4, "B");
         progressFlags(s);
         // The object is found under 3, as ref(-3) needs, while the ClassWithId below has to name
         // the metadata exactly as written here, with -3.
         s.listRecord(-3).ref(7).i32(2).i32(1);
         s.classWithId(5, -3).ref(-8).i32(2).i32(1);  // metadata ids are not mapped
         s.array(7, 2).ref(-4).str(-9, "C");
         // "D" takes the place of the "C" stored under -9 before it, so ref(-9) gives "D" again.
         // Array 7 keeps its inline "C".
         s.array(8, 2).str(9, "D").ref(-9);
         return s.end();
     },
     expected({"B", "C"}, "A", {"D", "D"}, "B")},
    // A string inside an object or array given under the id of an object
    // read before replaces it, for the references read before it as well;
    // a member that is no field names nothing the reference serializer
    // waits for.
    {"strings given again under their id",
     [] {
         auto s = progressPrefix();
         // Object 4 is not known yet when currentCharacter refers to it. It is given twice in
         // array 7, first as "A" and then as "B", and the reference ends up with "B".
         s.ref(3).ref(4).ref(5).str(9, "a");
         progressFlags(s);
         s.listRecord(3).ref(7).i32(3).i32(1);
         s.classWithId(5, 3).ref(8).i32(1).i32(1);
         // ref(9) comes after "a" and before the "b" of array 8, and yields "a". The two strings
         // of id 4 each keep their own text in the entry where they stand, hence A, a, B.
         s.array(7, 3).str(4, "A").ref(9).str(4, "B");
         s.array(8, 1).str(9, "b");
         // The root does not lead to the Box objects, so they cannot change the expected record.
         // They check that the stream still reads when a string arrives under an id already
         // referred to (21) or already used by a class (22).
         s.classRecord(20, "Box", {{"first", 1}, {"second", 1}}, 2).ref(21).str(21, "c");
         s.classRecord(22, "Box", {}, 2);
         s.classRecord(23, "Box", {{"name", 1}}, 2).str(22, "d");
         return s.end();
     },
     expected({"A", "a", "B"}, "B", {"b"}, "a")},
    {"after id -1, a negative id is apart from the positive one",
     [] {
         auto s = progressPrefix();
         // The string of id -1 is what sets this case apart from the earlier one with negative
         // ids: from here on, -4 and 4 are two objects.
         s.ref(3).str(-1, "x").ref(5).str(4, "A");
         progressFlags(s);
         s.listRecord(3).ref(7).i32(1).i32(1);
         s.classWithId(5, 3).ref(8).i32(1).i32(1);
         s.array(7, 2).str(-4, "B").ref(-4);
         // Expected to give "A". If -4 still stood for 4, the "B" of array 7 would have replaced
         // it and this list would hold "B".
         s.array(8, 1).ref(4);
         return s.end();
     },
     expected({"B"}, "x", {"A"}, "A")},
    // The reference runtime reads every Boolean byte but 0 as true.
    {"Boolean bytes 2 and 0", [] { return withFlagBytes(2, 0); }, withFlags(true, false)},
    {"Boolean bytes 0 and 0xFF", [] { return withFlagBytes(0, 0xFF); }, withFlags(false, true)},
    {"bytes after MessageEnd are ignored",
     [] {
         auto s = progressPrefix();
         s.ref(3).str(4, "A").ref(5).str(6, "L");
         progressFlags(s);
         // Both lists have _size 0 and share one array of length 0, so an empty array has to read
         // without taking the next record as an entry.
         s.listRecord(3).ref(7).i32(0).i32(0);
         s.classWithId(5, 3).ref(7).i32(0).i32(0);
         s.array(7, 0);
         return s.end().raw({0xDE, 0xAD});
     },
     expected({}, "A", {}, "L")},
};

TEST(StreamLayouts, ReadAsTheSameRecord) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        // Building the stream here keeps a fault in one layout under the trace of its own case.
        // The bytes are a temporary, gone after this statement, so the decoded record must not
        // depend on them.
        const auto decoded = decodeProgress(c.build().bytes);
        // An ASSERT leaves the whole test, so the cases after a stream that fails to decode are
        // not run. A wrong record is reported with EXPECT and the loop goes on.
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), c.want);
    }
}

// Decoding must tell an unfinished sequence from a wrong one. E2 82 could still become a character
// and is dropped; E0 80, ED A0, F0 80 and F4 90 can start none whatever follows, nor can 80, C0 or
// F5, so those streams must be refused. The flag in each row says whether the stream reads.
TEST(StreamLayouts, UnfinishedUtf8AtTheEndIsDroppedIfMoreBytesCouldFinishIt) {
    // The last string of the stream ends with `tail`.
    const std::pair<const char*, bool> tails[] = {
        {"\xC2", true},      {"\xE2", true},         {"\xE2\x82", true},  {"\xE0\xA0", true},
        {"\xED\x9F", true},  {"\xF0\x9F\x9A", true}, {"\xF4\x8F", true},  {"\x80", false},
        {"\xC0", false},     {"\xF5", false},        {"\xE0\x80", false}, {"\xED\xA0", false},
        {"\xF0\x80", false}, {"\xF4\x90", false},
    };
    for (const auto& [tail, read] : tails) {
        // PrintToString escapes the bytes, which are not printable text by themselves.
        SCOPED_TRACE(testing::PrintToString(std::string(tail)));
        StreamBuilder s;
        // The "L" in front shows that dropping the tail leaves the finished text before it alone.
        s.header().library(2).classRecord(1, "Box", {{"name", 1}}, 2).str(3, std::string("L") + tail).end();
        const auto graph = readStream(s.bytes);
        ASSERT_EQ(graph.ok(), read) << (graph.ok() ? "" : graph.error());
        if (read) {
            EXPECT_EQ(graph.value().findString(3)->value, "L");
        }
    }
    // An empty string between the two halves takes nothing from them.
    StreamBuilder s;
    s.header().library(2).classRecord(1, "Box", {{"a", 1}, {"b", 1}, {"c", 1}}, 2);
    // The empty string 4 lies between E2 82 and AC. The pending bytes must survive it, and it must
    // come out empty; the finished character belongs to string 5.
    const auto graph = readStream(s.str(3, "ok\xE2\x82").str(4, "").str(5, "\xAC").end().bytes);
    ASSERT_TRUE(graph.ok()) << graph.error();
    EXPECT_EQ(graph.value().findString(3)->value, "ok");
    EXPECT_EQ(graph.value().findString(4)->value, "");
    EXPECT_EQ(graph.value().findString(5)->value, "\u20AC");
}

TEST(StreamLayouts, TextsOfAGraphOutliveTheStreamBytes) {
    // Texts of all sizes, many kilobytes of them and one character split
    // between two strings, looked at after the stream's bytes are gone; and
    // read in place, where the texts view the bytes as they stand.
    std::vector<std::pair<std::string, std::string>> texts;  // as written, as read
    // The lengths run through 0 to 96 in mixed order: 0, 7, 14 and so on, then 98 % 97 = 1. As 7
    // and 97 share no factor, the first 97 texts have each length once, the empty one included.
    for (int i = 0; i < 300; ++i) {
        const std::string text(static_cast<std::size_t>(i * 7 % 97), static_cast<char>('a' + i % 26));
        texts.emplace_back(text, text);
    }
    texts.emplace_back(std::string(10000, 'z'), std::string(10000, 'z'));
    // This text and the next must stay neighbours, since the unfinished character goes on into the
    // following string.
    texts.emplace_back("ok\xE2\x82", "ok");
    // The three bytes of this character are not side by side in the stream: the record head of
    // this string lies between them. Even when reading in place, the text cannot be a plain view
    // of the stream.
    texts.emplace_back("\xAC!", "\u20AC!");
    texts.emplace_back("\xC3\xA9.", "\u00E9.");
    texts.emplace_back("after", "after");
    StreamBuilder s;
    // Array 1 is the root and the texts are its entries, so its length must equal their number.
    // Their ids start at 2 because the array has taken 1.
    s.header().array(1, static_cast<std::int32_t>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) s.str(static_cast<std::int32_t>(i + 2), texts[i].first);
    s.end();
    // Declared outside the block so that the graph outlives the bytes it was read from.
    std::optional<ObjectGraph> copied;
    {
        // A copy that is destroyed at the end of the block. A graph that still pointed into it
        // would then be looking at freed memory.
        const std::vector<std::uint8_t> bytes = s.bytes;
        auto read = readStream(bytes);
        ASSERT_TRUE(read.ok()) << read.error();
        copied.emplace(std::move(read).value());
    }
    // This graph may view s.bytes directly, so the builder has to stay alive and unchanged until
    // the last comparison below.
    const auto inPlace = readStreamInPlace(s.bytes);
    ASSERT_TRUE(inPlace.ok()) << inPlace.error();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        const auto id = static_cast<ObjectKey>(i + 2);
        ASSERT_TRUE(copied->findString(id) && inPlace.value().findString(id));
        EXPECT_EQ(copied->findString(id)->value, texts[i].second);
        EXPECT_EQ(inPlace.value().findString(id)->value, texts[i].second);
    }
}

// Values as the reference runtime stores them into the fields: measured with
// its BinaryFormatter (the interchange test repeats these against it).
const LayoutCase kFieldValues[] = {
    {"no members: every field keeps the runtime's zero value",
     [] { return progressWith({}, [](StreamBuilder&) {}); },
     [] {
         // Members missing from the stream do not get the defaults of GameProgressData: 40 stars
         // and both flags true become 0 and false. The two lists that progressWith adds are not
         // referred to and so do not show up.
         GameProgressData p = expected({}, NullableString(), {}, NullableString());
         p.currentStars = 0;
         p.isSoundOn = p.isTutorialTapShown = false;
         return p;
     }()},
    {"primitives of other types go in unconverted",
     [] {
         // With the declared types changed, each value below has to be written in the width of its
         // new type, still in the order of progressMembers. One value of the wrong width would
         // shift all that follow.
         const auto members = progressMembersWith({{"saveTime", 0, 9},
                                                   {"currentStars", 0, 7},
                                                   {"topScore", 0, 6},
                                                   {"lastScore", 0, 3},
                                                   {"isSoundOn", 0, 8},
                                                   {"isTutorialTapShown", 0, 7},
                                                   {"rateMeCount", 0, 16}});
         return progressWith(members, [](StreamBuilder& s) {
             // The top two bits hold the kind and the other 62 the ticks, so this is kind 3 with
             // 77 ticks.
             s.u64(std::uint64_t{3} << 62 | 77);  // Int64 in a DateTime: kind 3 reads as local
             s.raw({0xFB, 0xFF});                 // Int16 -5: 65531
             s.u64(0x3FF199999999999A);           // Double 1.1: its low 32 bits
             s.raw({0xC3, 0xA9});                 // Char U+00E9: 233
             s.ref(3).ref(4).ref(5).ref(6);       // the lists and names
             s.i32(256);                          // Int32 256 in a Boolean: its low byte, 0
             s.raw({0x02, 0x00});                 // Int16 2: true
             s.u64(0xFFFFFFFFFFFFFFF0);           // UInt64: -16
         });
     },
     [] {
         GameProgressData p = expected({"A"}, "A", {"L"}, "L");
         p.saveTime = {77, DateTimeKind::Local};
         // The two bytes FF FB go in with zeros above them, giving 65531; extending the sign would
         // give -5.
         p.currentStars = 65531;
         // The low half of the Double is 0x9999999A, or 2576980378 unsigned. As a signed 32-bit
         // number that is 2576980378 - 4294967296 = -1717986918.
         p.topScore = -1717986918;
         p.lastScore = 233;
         p.isSoundOn = false;
         p.isTutorialTapShown = true;
         p.rateMeCount = -16;
         return p;
     }()},
    {"member types do not bind values; the last member of a name wins; other members are ignored",
     [] {
         // The four list and name members are declared as a string, a class, a string array and an
         // object, yet hold the usual references. What counts is the object referred to, not the
         // declared type.
         auto members = progressMembersWith({{"unlockedCharacters", 1},
                                             {"currentCharacter", 3, 0, "System.String"},
                                             {"unlockedLevels", 6},
                                             {"currentLevel", 2}});
         members.push_back({"currentStars", 0, 8});
         members.push_back({"topScore", 2});
         members.push_back({"dangling", 1});
         members.push_back({"wrongKind", 6});
         members.push_back({"nested", 4, 0, "Inner", 77});  // a library id that is not in the stream
         return progressWith(members, [](StreamBuilder& s) {
             // The first values of currentStars and topScore, 40 and 5, are both overridden by the
             // repeated members further down.
             s.u64(0).i32(40).i32(5).i32(0);
             s.ref(3).ref(4).ref(5).ref(6);
             progressFlags(s);
             s.i32(7).null();  // currentStars again, topScore as a null
             // Values for dangling, wrongKind and nested: an id that no object has, the root where
             // a string array was declared, and a null of a class whose library is unknown. None
             // of them may stop the decoding, as the record has no such fields.
             s.ref(99).ref(1).null();
         });
     },
     [] {
         GameProgressData p = expected({"A"}, "A", {"L"}, "L");
         // topScore stays at 0: the later null clears the 5 written first and does not leave it
         // standing.
         p.currentStars = 7;
         return p;
     }()},
};

// Taken from progressMembers so that names and values keep the same order in the streams without
// types.
std::vector<std::string> progressNames() {
    std::vector<std::string> names;
    for (const MemberDef& m : progressMembers()) names.push_back(m.name);
    return names;
}

// Record kinds the save files do not use but the reference serializer reads.
const LayoutCase kRecordKinds[] = {
    // What the reference serializer writes with its type format TypesWhenNeeded.
    {"classes without member types",
     [] {
         StreamBuilder s;
         s.header().library(2, "Driftjump.Progress");
         // No types stand in the stream, so the reader must know from the class that 8 bytes of
         // save time and three 4-byte numbers come next. Without that it could not tell where a
         // value ends.
         s.untypedClass(1, "GameProgressData", progressNames(), 2).u64(0).i32(40).i32(0).i32(0);
         s.ref(3).str(4, "A").ref(5).str(6, "L");
         progressFlags(s);
         s.untypedClass(3, kListType, {"_items", "_size", "_version"}).ref(7).i32(1).i32(1);
         // Takes over the layout of list 3, which has no types either, so the same knowledge of
         // the fields is needed again.
         s.classWithId(5, 3).ref(8).i32(1).i32(1);
         s.array(7, 4).ref(4).nulls256(3);
         s.array(8, 4).ref(6).nulls256(3);
         return s.end();
     },
     expected({"A"}, "A", {"L"}, "L")},
    // The names go to the fields they name, the values are read as the
    // types of the fields in declared order.
    {"a class without member types, its names in another order",
     [] {
         auto names = progressNames();
         std::swap(names[1], names[2]);  // topScore, currentStars
         StreamBuilder s;
         s.header().library(2, "Driftjump.Progress");
         // By position 40 belongs to topScore and 7 to currentStars after the swap. Both fields
         // are Int32, so the exchange does not change how many bytes are read.
         s.untypedClass(1, "GameProgressData", names, 2).u64(0).i32(40).i32(7).i32(0);
         s.null().null().null().null();
         progressFlags(s);
         return s.end();
     },
     [] {
         // The null written for each list is expected as an empty list, while a null name stays
         // null.
         GameProgressData p = expected({}, NullableString(), {}, NullableString());
         p.currentStars = 7;
         p.topScore = 40;
         return p;
     }()},
    {"_items as BinaryArray records, a value past _size that is no string",
     [] {
         auto s = progressPrefix();
         s.ref(3).str(4, "A").ref(5).str(6, "L");
         progressFlags(s);
         s.listRecord(3).ref(7).i32(1).i32(1);
         s.classWithId(5, 3).ref(8).i32(1).i32(1);
         // Length 2, but _size is 1: the Int32 in the second entry is read and then ignored, as it
         // lies past the names the list uses.
         s.binaryArray(7, 0, {2}, {}, 1).ref(4).typed(8).i32(5);  // one dimension
         s.binaryArray(8, 3, {1}, {0}, 1).ref(6);                 // one dimension, lower bound 0
         return s.end();
     },
     expected({"A"}, "A", {"L"}, "L")},
    // The reference runtime stores any array of strings or objects into
    // _items unchecked; the list reads the entries one after another.
    {"_items as arrays of objects, of two dimensions, with a lower bound",
     [] {
         auto s = progressPrefix();
         s.ref(3).str(4, "A").ref(5).str(6, "L");
         progressFlags(s);
         s.listRecord(3).ref(7).i32(2).i32(1);
         s.classWithId(5, 3).ref(8).i32(3).i32(1);
         // _size 2 takes "A" and the null; the number 5 in the third entry is past it.
         s.objectArray(7, 3).ref(4).null().typed(8).i32(5);
         // Two by two gives four entries, in the order L, M, null, N. _size 3 takes the first
         // three across the row border and leaves out "N".
         s.binaryArray(8, 2, {2, 2}, {}, 2).ref(6).str(9, "M").null().str(10, "N");
         // The root does not refer to list 11, so for an array with lower bound 1 this checks just
         // that the stream reads.
         s.listRecord(11).ref(12).i32(1).i32(1).binaryArray(12, 3, {1}, {1}, 1).str(13, "O");
         return s.end();
     },
     expected({"A", NullableString()}, "A", {"L", "M", NullableString()}, "L")},
    {"MemberPrimitiveTyped values in object members and at the top level",
     [] {
         const auto members =
             progressMembersWith({{"currentStars", 2}, {"isSoundOn", 2}, {"rateMeCount", 2}});
         return progressWith(members, [](StreamBuilder& s) {
             s.u64(0).typed(8).i32(41).i32(0).i32(0);
             s.ref(3).ref(4).ref(5).ref(6);
             // isSoundOn and rateMeCount are declared as objects, so a type byte comes before each
             // value; isTutorialTapShown between them is still a plain Boolean and has none.
             s.typed(1).u8(2).u8(1).typed(16).u64(5);
             // By now the root has all its values, so this Double stands at the top level. It has
             // no id and belongs to no object, and must simply be passed over.
             s.typed(6).u64(0);
         });
     },
     [] {
         GameProgressData p = expected({"A"}, "A", {"L"}, "L");
         p.currentStars = 41;
         p.rateMeCount = 5;
         return p;
     }()},
    {"arrays of every kind in members the record does not have",
     [] {
         auto members = progressMembers();
         for (const char* name : {"ints", "objects", "grid", "jagged", "chars", "decimals"})
             members.push_back({name, 2});
         return progressWith(members, [](StreamBuilder& s) {
             s.u64(0).i32(40).i32(0).i32(0);
             s.ref(3).ref(4).ref(5).ref(6);
             progressFlags(s);
             // The six extra members hold their arrays inline, in the order of the names above.
             // The reader has to get through every one exactly, or the lists that progressWith
             // writes afterwards would be misread.
             s.primitiveArray(30, 3, 8).i32(1).i32(2).i32(3);
             s.objectArray(31, 4).str(32, "x").typed(8).i32(5);
             // Third and fourth entry of the object array: an object with one number of its own,
             // then a run of one null. The object's value must not be counted as an entry.
             s.classRecord(33, "Inner", {{"n", 0, 8}}, 2).i32(1).nulls256(1);
             s.binaryArray(34, 2, {2, 3}, {}, 0, 8);
             // Two by three entries of a primitive type, stored as bare values with no record byte
             // between them.
             for (int i = 0; i < 6; ++i) s.i32(i);
             s.binaryArray(35, 1, {2}, {}, 7, 8).primitiveArray(36, 1, 8).i32(5).null();
             // The length counts characters, not bytes: two characters take up three bytes here,
             // as the first needs two in UTF-8.
             s.primitiveArray(37, 2, 3).raw({0xC3, 0xA9, 'x'});
             // This primitive type is stored as length-prefixed text, so its size cannot be known
             // from the type alone.
             s.primitiveArray(38, 1, 5).lps("1.5");
         });
     },
     expected({"A"}, "A", {"L"}, "L")},
};

TEST(StreamLayouts, OtherRecordKindsReadAsTheSameRecord) {
    for (const LayoutCase& c : kRecordKinds) {
        SCOPED_TRACE(c.name);
        const auto decoded = decodeProgress(c.build().bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), c.want);
    }
}

TEST(StreamLayouts, FieldsTakeValuesAsTheReferenceRuntimeStoresThem) {
    for (const LayoutCase& c : kFieldValues) {
        SCOPED_TRACE(c.name);
        const auto decoded = decodeProgress(c.build().bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), c.want);
    }
}

TEST(StreamLayouts, ObjectsAreFoundWhateverTheirIds) {
    // Ids far apart and close together, in no order: one far past the rest
    // that those after it come up to and pass, the largest, a million.
    std::vector<std::int32_t> ids = {100, 0x7FFFFFFF, 1000000, 90};
    // The runs leave gaps, such as 91 to 99, and skip 100, which is already in the list. Ids 1 and
    // 500 stay free for the two arrays.
    for (std::int32_t id = 80; id >= 60; --id) ids.push_back(id);
    for (std::int32_t id = 2; id < 60; ++id) ids.push_back(id);
    for (std::int32_t id = 101; id < 160; ++id) ids.push_back(id);
    const auto count = static_cast<std::int32_t>(ids.size());
    const auto text = [](std::int32_t id) { return "s" + std::to_string(id); };
    const auto stream = [&](bool again) {
        StreamBuilder s;
        s.header().array(1, count);
        for (std::int32_t id : ids) s.str(id, text(id));
        s.array(500, count);  // refers to each, once the ids are in
        for (std::int32_t id : ids) s.ref(id);
        // A second string 100 at the top level is an error, unlike one inside an object or array,
        // which replaces the first.
        if (again) s.str(100, "again");
        return s.end().bytes;
    };
    // The bytes are a temporary and gone after this line, so the lookups below also rely on the
    // graph holding its own texts.
    const auto graph = readStream(stream(false));
    ASSERT_TRUE(graph.ok()) << graph.error();
    const StringArray* refs = graph.value().findStringArray(500);
    ASSERT_NE(refs, nullptr);
    // Each reference must make a run of its own, so that run i can be compared with ids[i] below.
    ASSERT_EQ(refs->runs.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        const StringObject* found = graph.value().findString(ids[i]);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->value, text(ids[i]));
        EXPECT_EQ(refs->runs[i].id, ids[i]);
    }
    // 99 lies between the used ids 90 and 100: an unused id must give null and not a neighbour.
    EXPECT_EQ(graph.value().find(99), nullptr);
    const auto twice = readStream(stream(true));
    ASSERT_FALSE(twice.ok());
    EXPECT_NE(twice.error().find("duplicate object id 100"), std::string::npos) << twice.error();
}

TEST(StreamLayouts, ClassLayoutsStayWithTheirObjects) {
    // Hundreds of classes, each with an object of its own and one through a
    // ClassWithId, tens of kilobytes of layouts in all.
    constexpr int kClasses = 300;
    std::vector<MemberDef> rootMembers;
    // Two object members per class, 600 in all, because the items are written inline as the root's
    // values. With another count the reader would stop early or run out of values.
    for (int i = 0; i < 2 * kClasses; ++i) rootMembers.push_back({"m" + std::to_string(i), 2});
    StreamBuilder s;
    s.header().library(2).classRecord(1, "Root", rootMembers, 2);
    // Even ids from 10 to 608 go to the full records and the odd ones after them to the
    // ClassWithId objects, so none meets the root's id 1.
    const auto idOf = [](int i) { return static_cast<std::int32_t>(10 + 2 * i); };
    for (int i = 0; i < kClasses; ++i) {
        const std::string n = std::to_string(i);
        s.classRecord(idOf(i), "Item" + n, {{"first" + n, 0, 8}, {"second", 0, 8}}, 2).i32(i).i32(1);
        // The values differ from those of the first object, 2 * i and 2 against i and 1, so a
        // mix-up of the two objects would be seen.
        s.classWithId(idOf(i) + 1, idOf(i)).i32(2 * i).i32(2);
    }
    const auto graph = readStream(s.end().bytes);
    ASSERT_TRUE(graph.ok()) << graph.error();
    ASSERT_EQ(graph.value().rootClass()->layout->members.size(), 2u * kClasses);
    EXPECT_EQ(graph.value().rootClass()->layout->members.back().name, "m599");
    const auto bits = [](const ClassObject* object, std::size_t i) {
        // std::get throws if the value is not a primitive, which fails the test instead of
        // comparing something else.
        return std::get<PrimitiveValue>(object->values[i]).bits;
    };
    for (int i = 0; i < kClasses; ++i) {
        SCOPED_TRACE(i);
        const ClassObject* item = graph.value().findClass(idOf(i));
        const ClassObject* again = graph.value().findClass(idOf(i) + 1);
        ASSERT_TRUE(item && again);
        EXPECT_EQ(item->className(), "Item" + std::to_string(i));
        ASSERT_EQ(item->layout->members.size(), 2u);
        EXPECT_EQ(item->layout->members[0].name, "first" + std::to_string(i));
        // Compares the layouts themselves, not their contents: both objects must share one layout
        // and not hold two equal ones.
        EXPECT_EQ(again->layout, item->layout);
        EXPECT_EQ(bits(item, 0), static_cast<std::uint64_t>(i));
        EXPECT_EQ(bits(again, 0), static_cast<std::uint64_t>(2 * i));
        EXPECT_EQ(bits(again, 1), 2u);
    }
}

TEST(StreamLayouts, CyclesAreHarmless) {
    // An object-typed member that names its own object, and a "list" that is
    // the root itself: the graph reads, the record does not, nothing loops.
    StreamBuilder self;
    // Both members refer to the root itself, even `name`, which is declared as a string. Reading
    // the graph does not check a reference against the declared type.
    self.header().library(2).classRecord(1, "Node", {{"next", 2}, {"name", 1}}, 2).ref(1).ref(1).end();
    const auto graph = readStream(self.bytes);
    ASSERT_TRUE(graph.ok()) << graph.error();
    StreamBuilder loop;
    // A cycle over two objects: 1 refers forward to 3, and 3, which takes its layout from 1,
    // refers back.
    loop.header().library(2).classRecord(1, "Node", {{"next", 2}}, 2).ref(3).classWithId(3, 1).ref(1).end();
    const auto loopGraph = readStream(loop.bytes);
    ASSERT_TRUE(loopGraph.ok()) << loopGraph.error();
    EXPECT_EQ(std::get<Reference>(loopGraph.value().findClass(3)->values[0]).id, 1);

    auto rootAsList = progressPrefix();
    // Both lists name object 1, the very record being decoded. Following the reference without
    // checking the class would look for list members in the root.
    rootAsList.ref(1).null().ref(1).null();
    progressFlags(rootAsList);
    const auto decoded = decodeProgress(rootAsList.end().bytes);
    ASSERT_FALSE(decoded.ok());
    // The message names the first of the two list fields and the class found there, so the check
    // has to happen before unlockedLevels is looked at.
    EXPECT_EQ(decoded.error(), "unlockedCharacters is a GameProgressData, not a list of strings");
}

}  // namespace
}  // namespace dj::nrbf::test
