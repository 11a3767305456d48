#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "nrbf/Arena.h"
#include "nrbf/RecordTypes.h"

namespace dj::nrbf {

// Where the graph files an object. An object id N > 0 of the stream is key N;
// a negative id and an id of 0 get keys of their own (see NrbfReader.h).
using ObjectKey = std::int64_t;

// Every name and text of a graph, every class layout and the values and
// entries of its objects are the graph's own, kept in its arena
// (ObjectGraph::arena) for as long as the graph.

// One member of a class layout (ClassInfo plus MemberTypeInfo).
struct Member {
    std::string_view name;
    BinaryType type = BinaryType::Primitive;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
    std::string_view className;                     // SystemClass and Class members
    std::int32_t libraryId = 0;                     // Class members
};

// Member layout of a class record; a ClassWithId shares the layout of the
// record it names.
struct ClassLayout {
    std::string_view name;
    bool systemClass = false;    // SystemClassWithMembersAndTypes: no library
    std::int32_t libraryId = 0;  // ClassWithMembersAndTypes only
    std::span<const Member> members;
};

struct NullValue {
    bool operator==(const NullValue&) const = default;
};

// A primitive member value. Boolean and the integer, float, TimeSpan and
// DateTime types keep their raw little-endian bits; Char, Decimal and String
// keep their text.
struct PrimitiveValue {
    PrimitiveType type = PrimitiveType::None;
    std::uint64_t bits = 0;
    std::string_view text;
    bool operator==(const PrimitiveValue&) const = default;
};

// Any record-valued member: an inline record is stored as an object of its
// own and referred to by its id, exactly like a MemberReference.
struct Reference {
    ObjectKey id = 0;
    bool operator==(const Reference&) const = default;
};

using Value = std::variant<NullValue, PrimitiveValue, Reference>;

struct ClassObject {
    const ClassLayout* layout = nullptr;
    std::span<Value> values;  // one per layout member, in member order

    std::string_view className() const { return layout->name; }
    // Index of the last member called `name`, or -1. A member given twice
    // takes the later value, as in the reference serializer.
    int memberIndex(std::string_view name) const {
        for (std::size_t i = layout->members.size(); i > 0; --i)
            if (layout->members[i - 1].name == name) return static_cast<int>(i - 1);
        return -1;
    }
};

struct StringObject {
    std::string_view value;
};

// A run of array entries: `count` nulls when `id` is 0, else one entry that
// names object `id` (count 1); or, when `primitive` is set, `count` entries
// that hold primitive values, which no string field can take. Null runs stay
// compact, so a stream that claims a huge array of nulls costs memory in
// proportion to its bytes only.
struct ArrayRun {
    ObjectKey id = 0;
    std::int32_t count = 1;
    bool primitive = false;
};

// An array of strings, or of objects (`ofObjects`), of any dimensions and
// bounds, its entries in stream order: what a list of strings can hold. The
// reference runtime stores any such array into the list unchecked, and the
// list reads the entries one after another as strings.
struct StringArray {
    std::int32_t length = 0;
    std::span<ArrayRun> runs;  // cover exactly `length` entries
    bool ofObjects = false;
};

// Any other array: of primitives, or of arrays or class objects. Its entries
// are checked while reading and not kept.
struct OtherArray {
    std::int64_t length = 0;  // all dimensions together
};

using Object = std::variant<ClassObject, StringObject, StringArray, OtherArray>;

// An object and the key it is filed under.
struct FiledObject {
    ObjectKey key = 0;
    Object object;
};

// Where the object of each key is. Keys from 0 to about twice the number of
// keys filed, such as the ids a serializer hands out one after another, are
// looked up directly in a table; any other key in a hash map. The table stays
// in proportion to what was filed, whatever keys a stream gives.
class KeyIndex {
  public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    std::uint32_t find(ObjectKey key) const {
        if (key >= 0 && static_cast<std::uint64_t>(key) < direct_.size()) {
            const std::uint32_t slot = direct_[static_cast<std::size_t>(key)];
            if (slot != kNone) return slot;
        }
        if (others_.empty()) return kNone;
        const auto it = others_.find(key);
        return it == others_.end() ? kNone : it->second;
    }
    // Files `slot` under `key`, which find() does not know yet.
    void add(ObjectKey key, std::uint32_t slot) {
        ++count_;
        if (key >= 0 && static_cast<std::uint64_t>(key) < direct_.size()) {
            direct_[static_cast<std::size_t>(key)] = slot;
            return;
        }
        addPastTable(key, slot);
    }

  private:
    void addPastTable(ObjectKey key, std::uint32_t slot);

    std::vector<std::uint32_t> direct_;  // kNone where no key is filed
    std::unordered_map<ObjectKey, std::uint32_t> others_;
    std::size_t count_ = 0;
};

// Everything one stream holds, with every reference already checked to name
// an object of a fitting kind.
struct ObjectGraph {
    ObjectKey rootId = 0;
    std::vector<FiledObject> objects;  // in the order they were filed
    std::map<std::int32_t, std::string_view> libraries;
    Arena arena;  // what the names, texts, layouts, values and entries above are kept in

    // Files `object` under `key`, which must not be filed yet, and returns
    // its place in `objects`.
    std::uint32_t file(ObjectKey key, const Object& object) {
        const auto slot = static_cast<std::uint32_t>(objects.size());
        objects.push_back({key, object});
        index_.add(key, slot);
        return slot;
    }
    // The place in `objects` of the object filed under `key`, or KeyIndex::kNone.
    std::uint32_t slotOf(ObjectKey key) const { return index_.find(key); }

    const Object* find(ObjectKey id) const {
        const std::uint32_t slot = index_.find(id);
        return slot == KeyIndex::kNone ? nullptr : &objects[slot].object;
    }
    const ClassObject* findClass(ObjectKey id) const { return findAs<ClassObject>(id); }
    const StringObject* findString(ObjectKey id) const { return findAs<StringObject>(id); }
    const StringArray* findStringArray(ObjectKey id) const { return findAs<StringArray>(id); }
    // The root object when it is a class object, else null.
    const ClassObject* rootClass() const { return findClass(rootId); }

  private:
    template <class T>
    const T* findAs(ObjectKey id) const {
        const Object* o = find(id);
        return o ? std::get_if<T>(o) : nullptr;
    }

    KeyIndex index_;
};

}  // namespace dj::nrbf
