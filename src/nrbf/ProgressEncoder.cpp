/*
 * Turns a GameProgressData or a DataVersion into a complete stream: header, library, root class
 * record, MessageEnd. For progress, ProgressWriter puts out the root's fields first and queues the
 * lists they refer to; writing a list may queue its array, and the queue is worked off until
 * empty. Lists, arrays and strings draw their ids from one counter at the moment they are first
 * named, so the order of the write calls decides the ids as well as the bytes.
 */
#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

#include "nrbf/ByteWriter.h"
#include "nrbf/ProgressCodec.h"

namespace dj::nrbf {
namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// primitive counts only for Primitive members and className only for SystemClass members; the
// other kinds leave both at their defaults.
struct MemberSpec {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::None;
    std::string_view className = {};
};

void writeHeaderAndLibrary(ByteWriter& w) {
    w.record(RecordType::SerializedStreamHeader);
    w.i32(kRootId);
    w.i32(-1);  // header id
    w.i32(1);   // major version
    w.i32(0);   // minor version
    w.record(RecordType::BinaryLibrary);
    w.i32(kLibraryId);
    w.lps(kLibraryName);
}

// ClassInfo and MemberTypeInfo of a (System)ClassWithMembersAndTypes record;
// the caller adds the library id where the record kind has one.
void writeClassInfo(ByteWriter& w, RecordType kind, std::int32_t id, std::string_view name,
                    std::span<const MemberSpec> members) {
    w.record(kind);
    w.i32(id);
    w.lps(name);
    w.i32(static_cast<std::int32_t>(members.size()));
    // The format keeps names, types and extra type details in three separate runs, so the loops
    // cannot be merged. String and StringArray members add nothing to the third run.
    for (const MemberSpec& m : members) w.lps(m.name);
    for (const MemberSpec& m : members) w.u8(static_cast<std::uint8_t>(m.type));
    for (const MemberSpec& m : members) {
        if (m.type == BinaryType::Primitive) w.u8(static_cast<std::uint8_t>(m.primitive));
        if (m.type == BinaryType::SystemClass) w.lps(m.className);
    }
}

// Lays the record out in the order the reference serializer does: the root's
// members, then lists and arrays first-come first-served, each string inline
// where it is first met and a MemberReference everywhere after.
class ProgressWriter {
  public:
    std::vector<std::uint8_t> write(const GameProgressData& p) {
        // Values carry neither name nor type in the stream, so this table and the writes below
        // must keep the same order and widths; swapping two entries on one side only would file
        // values under the wrong names.
        static constexpr MemberSpec members[] = {
            {"saveTime", BinaryType::Primitive, PrimitiveType::DateTime},
            {"currentStars", BinaryType::Primitive, PrimitiveType::Int32},
            {"topScore", BinaryType::Primitive, PrimitiveType::Int32},
            {"lastScore", BinaryType::Primitive, PrimitiveType::Int32},
            {"unlockedCharacters", BinaryType::SystemClass, PrimitiveType::None, kStringListTypeName},
            {"currentCharacter", BinaryType::String},
            {"unlockedLevels", BinaryType::SystemClass, PrimitiveType::None, kStringListTypeName},
            {"currentLevel", BinaryType::String},
            {"isSoundOn", BinaryType::Primitive, PrimitiveType::Boolean},
            {"isTutorialTapShown", BinaryType::Primitive, PrimitiveType::Boolean},
            {"rateMeCount", BinaryType::Primitive, PrimitiveType::Int32},
        };
        writeHeaderAndLibrary(w_);
        writeClassInfo(w_, RecordType::ClassWithMembersAndTypes, kRootId, "GameProgressData", members);
        w_.i32(kLibraryId);
        w_.u64(p.saveTime.toBits());
        w_.i32(p.currentStars);
        w_.i32(p.topScore);
        w_.i32(p.lastScore);
        listMember(p.unlockedCharacters);
        stringValue(p.currentCharacter);
        listMember(p.unlockedLevels);
        stringValue(p.currentLevel);
        w_.u8(p.isSoundOn ? 1 : 0);
        w_.u8(p.isTutorialTapShown ? 1 : 0);
        w_.i32(p.rateMeCount);
        // Both lists are queued by now, and an array joins behind whatever is waiting, so the
        // lists go out before the arrays. With two different non-null strings on the root, the
        // lists have ids 3 and 5 and the strings 4 and 6; if both lists have entries, their arrays
        // then get 7 and 8.
        while (!pending_.empty()) {
            // A copy, because pop_front destroys the queued element.
            const Pending next = pending_.front();
            pending_.pop_front();
            if (next.isArray)
                writeArray(next);
            else
                writeList(next);
        }
        w_.record(RecordType::MessageEnd);
        return w_.take();
    }

  private:
    struct Pending {
        bool isArray;
        std::int32_t id;
        // Borrowed from the record passed to write, which must stay alive and unchanged until the
        // queue is empty.
        const std::vector<NullableString>* items;
    };

    void reference(std::int32_t id) {
        w_.record(RecordType::MemberReference);
        w_.i32(id);
    }

    void stringValue(const NullableString& text) {
        if (text.isNull())
            w_.record(RecordType::ObjectNull);
        else
            stringValue(text.str());
    }

    void stringValue(const std::string& text) {
        // Keyed by content, so a list entry equal to currentCharacter becomes a reference to the
        // id given there. An empty string gets an id like any other text; only null goes out as
        // ObjectNull.
        if (const auto it = stringIds_.find(text); it != stringIds_.end()) return reference(it->second);
        const std::int32_t id = nextId_++;
        stringIds_.emplace(text, id);
        w_.record(RecordType::BinaryObjectString);
        w_.i32(id);
        w_.lps(text);
    }

    void listMember(const std::vector<NullableString>& items) {
        // The id is fixed before the list itself is written, so the root's reference points
        // forward to a record that follows later.
        const std::int32_t id = nextId_++;
        pending_.push_back({false, id, &items});
        reference(id);
    }

    void writeList(const Pending& list) {
        static constexpr MemberSpec members[] = {
            {"_items", BinaryType::StringArray},
            {"_size", BinaryType::Primitive, PrimitiveType::Int32},
            {"_version", BinaryType::Primitive, PrimitiveType::Int32},
        };
        // The first list carries the full member layout; a later one gives only its own id and the
        // id of that first list. Zero can mean "none yet" because ids here start at 3.
        if (listLayoutId_ == 0) {
            writeClassInfo(w_, RecordType::SystemClassWithMembersAndTypes, list.id, kStringListTypeName,
                           members);
            listLayoutId_ = list.id;
        } else {
            w_.record(RecordType::ClassWithId);
            w_.i32(list.id);
            w_.i32(listLayoutId_);
        }
        // Every empty list shares one empty array, as lists that were never
        // added to do in the reference runtime.
        if (list.items->empty() && emptyArrayId_ != 0) {
            reference(emptyArrayId_);
        } else {
            const std::int32_t arrayId = nextId_++;
            // Remembered as soon as the array is queued, so a second empty list finds the id even
            // though the array is not written yet.
            if (list.items->empty()) emptyArrayId_ = arrayId;
            pending_.push_back({true, arrayId, list.items});
            reference(arrayId);
        }
        const auto size = static_cast<std::int32_t>(list.items->size());
        w_.i32(size);
        w_.i32(size);  // _version: one change per Add
    }

    void writeArray(const Pending& array) {
        const std::int32_t capacity = listCapacityFor(array.items->size());
        w_.record(RecordType::ArraySingleString);
        w_.i32(array.id);
        w_.i32(capacity);
        // Consecutive nulls, null entries and the unused capacity alike, go
        // out as one null record.
        std::int32_t nulls = 0;
        for (const NullableString& item : *array.items) {
            if (item.isNull()) {
                ++nulls;
                continue;
            }
            // The waiting nulls must go out before the string to keep the entries in order; a run
            // of 0 writes nothing.
            nullRun(nulls);
            nulls = 0;
            stringValue(item.str());
        }
        // Adds the unused slots to the nulls still waiting, so the entries cover exactly the
        // capacity. For "a", null, null the capacity is 4, and 2 + 4 - 3 gives one run of 3.
        nullRun(nulls + capacity - static_cast<std::int32_t>(array.items->size()));
    }

    void nullRun(std::int32_t nulls) {
        if (nulls == 1) {
            w_.record(RecordType::ObjectNull);
        } else if (nulls > 1 && nulls < 256) {
            // This record holds its count in one byte, so 255 is the longest run it can take; from
            // 256 on the count needs the 32-bit form.
            w_.record(RecordType::ObjectNullMultiple256);
            w_.u8(static_cast<std::uint8_t>(nulls));
        } else if (nulls >= 256) {
            w_.record(RecordType::ObjectNullMultiple);
            w_.i32(nulls);
        }
    }

    ByteWriter w_;
    std::int32_t nextId_ = kLibraryId + 1;
    std::int32_t listLayoutId_ = 0;
    std::int32_t emptyArrayId_ = 0;
    std::unordered_map<std::string, std::int32_t> stringIds_;
    std::deque<Pending> pending_;
};

}  // namespace

std::int32_t listCapacityFor(std::size_t size) {
    // The runtime's largest array length; a list stops doubling there.
    constexpr std::int64_t kMaxCapacity = 0x7FEFFFFF;
    if (size == 0) return 0;
    // Held in 64 bits because doubling 2^30 gives 2^31, too large for an int32, before min cuts it
    // to kMaxCapacity. Sizes 1 to 4 give 4, size 5 gives 8 and size 9 gives 16.
    std::int64_t capacity = 4;
    while (capacity < static_cast<std::int64_t>(size) && capacity < kMaxCapacity)
        capacity = std::min(capacity * 2, kMaxCapacity);
    return static_cast<std::int32_t>(capacity);
}

std::vector<std::uint8_t> encodeProgress(const GameProgressData& progress) {
    // A new writer for each stream, since its ids, string table and shared layout are valid within
    // one stream only.
    return ProgressWriter().write(progress);
}

std::vector<std::uint8_t> encodeDataVersion(const DataVersion& version) {
    static constexpr MemberSpec members[] = {
        {"major", BinaryType::Primitive, PrimitiveType::Int32},
        {"minor", BinaryType::Primitive, PrimitiveType::Int32},
    };
    ByteWriter w;
    writeHeaderAndLibrary(w);
    writeClassInfo(w, RecordType::ClassWithMembersAndTypes, kRootId, "DataVersion", members);
    w.i32(kLibraryId);
    // Same order as the members table, which is all that ties a value to its name.
    w.i32(version.major);
    w.i32(version.minor);
    w.record(RecordType::MessageEnd);
    return w.take();
}

}  // namespace dj::nrbf
