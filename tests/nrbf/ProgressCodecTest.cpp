/*
 * Holds the progress codec against stored streams and against itself. The first group decodes
 * golden files, compares the fields and, where the encoder is expected to match, the bytes as
 * well. The second group encodes records built here and examines the result by decoding it, by
 * reading it as an object graph or by its last bytes. A decoding result is asserted before its
 * value is used, so a failure ends that test with the decoder's message.
 */
#include <gtest/gtest.h>

#include "SampleRecords.h"
#include "StreamBuilder.h"
#include "TestFiles.h"
#include "nrbf/NrbfReader.h"
#include "nrbf/ProgressCodec.h"

namespace dj::nrbf::test {
namespace {

TEST(MonoStreams, DecodeFieldForField) {
    for (const auto& sample : sampleRecords()) {
        SCOPED_TRACE(sample.name);
        const auto decoded = decodeProgress(golden("mono-" + sample.name + ".dat"));
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), sample.record);
        // Compared separately, so the check for null does not rest on how the record's equality
        // treats it.
        EXPECT_EQ(decoded.value().currentCharacter.isNull(), sample.record.currentCharacter.isNull());
    }
}

// Samples without `sameBytes` are held only to the decoding test above.
TEST(MonoStreams, OurWriterProducesTheSameBytes) {
    for (const auto& sample : sampleRecords()) {
        if (!sample.sameBytes) continue;
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(encodeProgress(sample.record), golden("mono-" + sample.name + ".dat"));
    }
    EXPECT_EQ(encodeDataVersion(DataVersion{}), golden("mono-dataversion.dat"));
}

TEST(MonoStreams, LongListsMatchCapacityVersionAndNullRuns) {
    // 513 and 300 names: capacities 1024 and 512, tails of 511 nulls
    // (ObjectNullMultiple) and 212 (ObjectNullMultiple256).
    const auto bytes = golden("mono-long-lists.dat");
    const auto decoded = decodeProgress(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    ASSERT_EQ(decoded.value().unlockedCharacters.size(), 513u);
    ASSERT_EQ(decoded.value().unlockedLevels.size(), 300u);
    EXPECT_EQ(decoded.value().unlockedCharacters[512], "C512");
    // The encoder gets nothing but the decoded record, so capacities, versions and null runs must
    // all come out of it again. The two tails take different records because 1024 - 513 = 511 does
    // not fit in a one-byte count, while 512 - 300 = 212 does.
    EXPECT_EQ(encodeProgress(decoded.value()), bytes);
}

TEST(MonoStreams, SharedStringsReadAsEqualNames) {
    // currentLevel and a list entry refer back to currentCharacter's string;
    // "X" is written once in the first list and referred to from both.
    const auto decoded = decodeProgress(golden("mono-shared-refs.dat"));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded.value().currentCharacter, "Character_1");
    EXPECT_EQ(decoded.value().currentLevel, "Character_1");
    // "X" is expected twice: a repeated reference is still an entry of its own and must not be
    // merged.
    EXPECT_EQ(decoded.value().unlockedCharacters, (std::vector<NullableString>{"Character_1", "X", "X"}));
    EXPECT_EQ(decoded.value().unlockedLevels, (std::vector<NullableString>{"X", "Y"}));
}

TEST(MonoStreams, OtherTypeFormatsReadAsTheSameRecord) {
    // Written with the type formats TypesWhenNeeded (classes without member
    // types) and XsdString (every string inline with id -1).
    GameProgressData want;
    // Has a null at the start and a run of two in the middle, so a decoder that miscounts nulls
    // would shift the names after them.
    want.unlockedCharacters = {NullableString(), "Character_1", NullableString(), NullableString(),
                               "Character_2"};
    want.currentCharacter = "Character_2";
    want.unlockedLevels = {"Level_1", NullableString(), "Character_2"};
    want.currentLevel = NullableString();
    for (const char* file : {"mono-types-when-needed.dat", "mono-xsd-string.dat"}) {
        SCOPED_TRACE(file);
        const auto decoded = decodeProgress(golden(file));
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), want);
    }
}

// Each decoder gets the other's stream, which is well formed but has the wrong root class. The
// error must name both the class found and the one wanted; the last part shows that the same file
// is accepted by its own decoder.
TEST(MonoStreams, DataVersionIsNotAProgressRecordAndBack) {
    const auto progress = decodeProgress(golden("mono-dataversion.dat"));
    ASSERT_FALSE(progress.ok());
    EXPECT_EQ(progress.error(), "root object is a DataVersion, not a GameProgressData");
    const auto version = decodeDataVersion(golden("mono-defaults.dat"));
    ASSERT_FALSE(version.ok());
    EXPECT_EQ(version.error(), "root object is a GameProgressData, not a DataVersion");
    const auto ok = decodeDataVersion(golden("mono-dataversion.dat"));
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_EQ(ok.value(), (DataVersion{1, 0}));
}

// Cleared first so that the list has exactly `count` names, whatever a default record starts with.
// The names are distinct, from "Level_1" up.
GameProgressData withLevels(std::size_t count) {
    GameProgressData p;
    p.unlockedLevels.clear();
    for (std::size_t i = 0; i < count; ++i) p.unlockedLevels.push_back("Level_" + std::to_string(i + 1));
    return p;
}

TEST(Encode, RoundTripsAndIsStable) {
    std::vector<GameProgressData> records = {GameProgressData{}, withLevels(0), withLevels(3),
                                             withLevels(300)};
    for (const auto& sample : sampleRecords()) records.push_back(sample.record);
    // Repeated names, one that may also turn up in the other list, and empty strings, which have
    // to come back as empty and not as null.
    GameProgressData duplicates;
    duplicates.unlockedCharacters = {"A", "A", "Level_1", ""};
    duplicates.currentCharacter = "";
    records.push_back(duplicates);
    GameProgressData nullEntries;
    nullEntries.unlockedCharacters = {NullableString(), "A", NullableString(), NullableString(), ""};
    nullEntries.unlockedLevels = {"Level_1", NullableString()};
    records.push_back(nullEntries);
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const auto bytes = encodeProgress(records[i]);
        const auto decoded = decodeProgress(bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value(), records[i]);
        // Encoding the decoded record again must give the same bytes, which catches a detail that
        // equality of records would not show.
        EXPECT_EQ(encodeProgress(decoded.value()), bytes);
    }
}

TEST(Encode, ListCapacityVersionAndNullTail) {
    struct Case {
        std::size_t size;
        std::int32_t capacity;
        std::vector<std::uint8_t> tail;  // the bytes between the last name and MessageEnd
    };
    // Capacities start at 4 and double, and the tail stands for capacity minus size. For 3 names
    // one null is left, written as the single byte 10. For 257 it is 255, the most that the
    // one-byte count after 13 can hold. For 513 it is 511, or 0x1FF, so 14 is followed by a
    // four-byte count with the low byte first.
    const Case cases[] = {
        {0, 0, {}},
        {1, 4, {13, 3}},
        {3, 4, {10}},
        {4, 4, {}},
        {5, 8, {13, 3}},
        {9, 16, {13, 7}},
        {257, 512, {13, 255}},
        {300, 512, {13, 212}},
        {513, 1024, {14, 0xFF, 0x01, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(listCapacityFor(c.size), c.capacity);
        const auto bytes = encodeProgress(withLevels(c.size));
        const auto graph = readStream(bytes);
        ASSERT_TRUE(graph.ok()) << graph.error();
        // Object 5 is the levels list; its _items array holds the capacity.
        const ClassObject* list = graph.value().findClass(5);
        ASSERT_NE(list, nullptr);
        // The list holds only a reference to its array, so the array has to be found by id in a
        // second step.
        const auto& items = std::get<Reference>(list->values[0]);
        const StringArray* array = graph.value().findStringArray(items.id);
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->length, c.capacity);
        EXPECT_EQ(std::get<PrimitiveValue>(list->values[1]).bits, c.size);  // _size
        EXPECT_EQ(std::get<PrimitiveValue>(list->values[2]).bits, c.size);  // _version: one per Add
        if (c.size == 0) continue;
        // The last byte of the stream is MessageEnd, so the tail is taken from just before it.
        const std::vector<std::uint8_t> tail(bytes.end() - 1 - static_cast<std::ptrdiff_t>(c.tail.size()),
                                             bytes.end() - 1);
        EXPECT_EQ(tail, c.tail);
    }
}

TEST(Encode, NullEntriesJoinTheNullsAroundThem) {
    GameProgressData p;
    p.unlockedLevels = {"Level_1", NullableString(), NullableString()};  // capacity 4: three nulls in a row
    // The two null entries and the one spare slot form a single run, so 13 is followed by 3, and
    // 11 ends the message.
    auto bytes = encodeProgress(p);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 3, bytes.end()),
              (std::vector<std::uint8_t>{13, 3, 11}));
    // Here a name parts the nulls, so the first stays single and only the two spare slots are
    // joined. The nine bytes are 1 for the null, 5 for the reference with its four-byte id, 2 for
    // the run and 1 for the end.
    p.unlockedLevels = {NullableString(), "Level_1"};  // a null, a reference to string 6, two nulls
    bytes = encodeProgress(p);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 9, bytes.end()),
              (std::vector<std::uint8_t>{10, 9, 6, 0, 0, 0, 13, 2, 11}));
}

TEST(Encode, EqualNamesAreOneStringObject) {
    GameProgressData p;
    p.unlockedCharacters = {"Character_1", "Level_1"};
    p.unlockedLevels = {"Level_1", "Character_1"};
    const auto graph = readStream(encodeProgress(p));
    ASSERT_TRUE(graph.ok()) << graph.error();
    int strings = 0;
    for (const auto& [id, object] : graph.value().objects)
        strings += std::holds_alternative<StringObject>(object);
    // Four list entries, but two distinct texts. The total also covers the fields left at their
    // defaults, which therefore must not add a third string.
    EXPECT_EQ(strings, 2);
}

}  // namespace
}  // namespace dj::nrbf::test
