#include "nrbf/NrbfReader.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "nrbf/ByteCursor.h"
#include "nrbf/ProgressCodec.h"

namespace dj::nrbf {
namespace {

const char* objectKindName(const Object& object) {
    if (std::holds_alternative<ClassObject>(object)) return "a class object";
    if (std::holds_alternative<StringObject>(object)) return "a string";
    if (std::holds_alternative<StringArray>(object)) return "a string array";
    return "an array";
}

std::string recordName(std::uint8_t kind) {
    static const char* const names[] = {"SerializedStreamHeader",
                                        "ClassWithId",
                                        "SystemClassWithMembers",
                                        "ClassWithMembers",
                                        "SystemClassWithMembersAndTypes",
                                        "ClassWithMembersAndTypes",
                                        "BinaryObjectString",
                                        "BinaryArray",
                                        "MemberPrimitiveTyped",
                                        "MemberReference",
                                        "ObjectNull",
                                        "MessageEnd",
                                        "BinaryLibrary",
                                        "ObjectNullMultiple256",
                                        "ObjectNullMultiple",
                                        "ArraySinglePrimitive",
                                        "ArraySingleObject",
                                        "ArraySingleString"};
    const std::string number = std::to_string(kind);
    if (kind < std::size(names)) return number + " (" + names[kind] + ")";
    if (kind == 21) return number + " (MethodCall)";
    if (kind == 22) return number + " (MethodReturn)";
    return number;
}

bool isKnownRecord(std::uint8_t kind) {
    return kind <= 17 || kind == 21 || kind == 22;
}

// Fixed byte size of a primitive type, 0 for the text-valued ones, -1 if invalid.
int primitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
        case PrimitiveType::String:
            return 0;
        case PrimitiveType::None:
        case PrimitiveType::Null:
            break;
    }
    return -1;
}

// The fields of the classes the save files hold, in declaration order. A
// ClassWithMembers or SystemClassWithMembers record (what the reference
// serializer writes with its type format TypesWhenNeeded) carries member names
// only; the reference serializer takes the types from the class.
struct Field {
    std::string_view name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::None;
};

constexpr Field kProgressFields[] = {
    {"saveTime", BinaryType::Primitive, PrimitiveType::DateTime},
    {"currentStars", BinaryType::Primitive, PrimitiveType::Int32},
    {"topScore", BinaryType::Primitive, PrimitiveType::Int32},
    {"lastScore", BinaryType::Primitive, PrimitiveType::Int32},
    {"unlockedCharacters", BinaryType::SystemClass},
    {"currentCharacter", BinaryType::String},
    {"unlockedLevels", BinaryType::SystemClass},
    {"currentLevel", BinaryType::String},
    {"isSoundOn", BinaryType::Primitive, PrimitiveType::Boolean},
    {"isTutorialTapShown", BinaryType::Primitive, PrimitiveType::Boolean},
    {"rateMeCount", BinaryType::Primitive, PrimitiveType::Int32},
};
constexpr Field kDataVersionFields[] = {
    {"major", BinaryType::Primitive, PrimitiveType::Int32},
    {"minor", BinaryType::Primitive, PrimitiveType::Int32},
};
constexpr Field kStringListFields[] = {
    {"_items", BinaryType::StringArray},
    {"_size", BinaryType::Primitive, PrimitiveType::Int32},
    {"_version", BinaryType::Primitive, PrimitiveType::Int32},
};

std::span<const Field> knownFields(std::string_view className) {
    if (className == "GameProgressData") return kProgressFields;
    if (className == "DataVersion") return kDataVersionFields;
    if (isStringListClass(className)) return kStringListFields;
    return {};
}

bool isField(std::string_view className, std::string_view member) {
    const std::span<const Field> fields = knownFields(className);
    return std::any_of(fields.begin(), fields.end(), [&](const Field& f) { return f.name == member; });
}

enum class ArrayKind : std::uint8_t {
    Single,
    Jagged,
    Rectangular,
    SingleOffset,
    JaggedOffset,
    RectangularOffset
};

// Keys past every key an object id maps to: first for negative ids once -1
// has appeared, then for objects the stream cannot refer to.
constexpr ObjectKey kNegativeIdKeys = ObjectKey{1} << 33;
constexpr ObjectKey kUnnamedKeys = ObjectKey{1} << 40;

// Members, member values and entry runs the reader takes room for before it
// reads them: past these it grows as they are read, so a claimed count costs
// nothing.
constexpr std::size_t kAtOnce = 16;

// Where a record stands, which decides what it may be.
enum class Place { TopLevel, Member, ObjectEntry, StringEntry };

// An array entry that names an object by reference: the object must be in
// the stream, and a string where the array holds strings.
struct EntryReference {
    ObjectKey key;
    std::int32_t id;  // as the stream gives it
    std::size_t offset;
    bool string;
    bool forward;  // read before its object
};

// A reference read before its object, to point at the object filed last
// under its key once the stream is in: member `index` of the class object in
// slot `owner` of the graph, or entry run `index` of the string array there.
struct ForwardReference {
    std::uint32_t owner;
    std::size_t index;
    bool run;
};

struct LibraryUse {
    std::int32_t id;
    std::size_t offset;
};

// An object whose member values or entries are still being read. Nested
// inline records push frames here instead of recursing.
struct Frame {
    std::uint32_t slot = 0;           // of the object in the graph
    bool isClass = false;             // else this is an array
    bool keepsEntries = false;        // a StringArray: its entries are kept
    bool stringEntries = false;       // every entry must be a string or null
    std::int32_t id = 0;              // as the stream gives it
    std::int64_t left = 0;            // array entries still to read
    std::size_t forwardKeysFrom = 0;  // where its keys in StreamReader::forwardKeys_ begin
    // Where its member values (in StreamReader::values_) or kept entries (in
    // runs_) begin; set as the first is read, since the member or entry that
    // holds this object is added after the frame is pushed.
    std::size_t from = kUnstarted;
    static constexpr std::size_t kUnstarted = std::numeric_limits<std::size_t>::max();
};

// Memory for the reader's working lists: a buffer inside the reader, where
// those of a usual stream fit, and the heap past it. Only the last block
// taken from the buffer is given back to it, so a list that outgrows its
// room there moves on to the heap.
class Scratch {
  public:
    void* take(std::size_t bytes, std::size_t align) {
        const std::size_t at = (used_ + align - 1) / align * align;
        if (bytes <= sizeof(buffer_) - std::min(at, sizeof(buffer_))) {
            used_ = at + bytes;
            return buffer_ + at;
        }
        return ::operator new(bytes);
    }
    void giveBack(void* block, std::size_t bytes) {
        auto* const first = static_cast<std::byte*>(block);
        if (first < buffer_ || first >= buffer_ + sizeof(buffer_)) return ::operator delete(block);
        if (first + bytes == buffer_ + used_) used_ = static_cast<std::size_t>(first - buffer_);
    }

  private:
    alignas(std::max_align_t) std::byte buffer_[3072];
    std::size_t used_ = 0;
};

template <class T>
struct ScratchAllocator {
    using value_type = T;
    explicit ScratchAllocator(Scratch& s) : scratch(&s) {}
    template <class U>
    ScratchAllocator(const ScratchAllocator<U>& other) : scratch(other.scratch) {}
    T* allocate(std::size_t n) { return static_cast<T*>(scratch->take(n * sizeof(T), alignof(T))); }
    void deallocate(T* block, std::size_t n) { scratch->giveBack(block, n * sizeof(T)); }
    bool operator==(const ScratchAllocator& other) const { return scratch == other.scratch; }

    Scratch* scratch;
};

template <class T>
using ScratchList = std::vector<T, ScratchAllocator<T>>;

class StreamReader {
  public:
    // With `viewInput`, a text that the stream holds as it stands is viewed
    // there rather than copied.
    StreamReader(std::span<const std::uint8_t> bytes, bool viewInput) : in_(bytes), viewInput_(viewInput) {
        // A progress file's dozen objects and few open frames, without regrowing.
        graph_.objects.reserve(16);
        // A progress file's texts, layouts, values and entries in the first buffer.
        graph_.arena.expect(4 * bytes.size());
        stack_.reserve(4);
        refs_.reserve(16);
        libraryUses_.reserve(4);
        members_.reserve(kAtOnce);
        values_.reserve(kAtOnce);
        runs_.reserve(kAtOnce);
        forwards_.reserve(8);
        forwardKeys_.reserve(8);
    }

    Result<ObjectGraph> run() {
        if (!readHeader() || !readBody() || !resolve()) return Failure{in_.error()};
        return std::move(graph_);
    }

  private:
    bool fail(std::size_t offset, const std::string& message) { return in_.fail(offset, message); }

    // A length-prefixed string, kept in the graph.
    bool readText(std::string_view& out) {
        std::string_view read;
        if (!in_.lps(read)) return false;
        out = lasting(read);
        return true;
    }

    // `read`, or a copy of it in the arena where it may not last as long as the graph.
    std::string_view lasting(std::string_view read) {
        return viewInput_ && in_.holds(read) ? read : graph_.arena.keep(read);
    }

    // The reference serializer takes the first record for the header without
    // looking at its record byte; it does check the version.
    bool readHeader() {
        const std::size_t at = in_.offset();
        std::uint8_t kind = 0;
        if (!in_.u8(kind)) return false;
        std::int32_t headerId = 0, major = 0, minor = 0;
        if (!in_.i32(rootId_) || !in_.i32(headerId) || !in_.i32(major) || !in_.i32(minor)) return false;
        if (major != 1 || minor != 0)
            return fail(at,
                        "unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        return true;
    }

    // Reads records until the top-level MessageEnd.
    bool readBody() {
        for (;;) {
            if (in_.failed()) return false;
            if (!stack_.empty()) {
                if (stack_.back().isClass ? !nextMember() : !nextEntry()) return false;
                continue;
            }
            const std::size_t at = in_.offset();
            std::uint8_t kind = 0;
            if (!in_.u8(kind)) return false;
            if (kind == static_cast<std::uint8_t>(RecordType::MessageEnd)) return true;
            Value value;
            std::int64_t nulls = 0;
            bool forward = false;
            if (!readRecord(kind, at, Place::TopLevel, value, nulls, forward)) return false;
        }
    }

    bool unexpected(std::uint8_t kind, std::size_t at, const std::string& where) {
        if (!isKnownRecord(kind)) return fail(at, "unknown record kind " + std::to_string(kind));
        if (kind == static_cast<std::uint8_t>(RecordType::MethodCall) ||
            kind == static_cast<std::uint8_t>(RecordType::MethodReturn))
            return fail(at, "record kind " + recordName(kind) + " is not supported");
        return fail(at, "record " + recordName(kind) + " cannot stand " + where);
    }

    std::string placeName(Place place, std::string_view name, std::int32_t id) const {
        switch (place) {
            case Place::TopLevel:
                return "at the top level of the stream";
            case Place::Member:
                return "as the value of member \"" + std::string(name) + "\" of object " + std::to_string(id);
            case Place::ObjectEntry:
                return "as an entry of array " + std::to_string(id);
            case Place::StringEntry:
                break;
        }
        return "as an entry of string array " + std::to_string(id);
    }

    // Reads the rest of the record whose kind byte `kind` stood at `at`. A
    // member or an entry holds `value`; a null record in an array stands for
    // `nulls` entries. Whatever a member's type says, the reference
    // serializer reads the record that stands there and leaves it to the
    // field to take it or not, so a member's reference is not looked at here.
    bool readRecord(std::uint8_t kind, std::size_t at, Place place, Value& value, std::int64_t& nulls,
                    bool& forward, std::string_view memberName = {}, std::int32_t ownerId = 0) {
        const bool entry = place == Place::ObjectEntry || place == Place::StringEntry;
        const bool topLevel = place == Place::TopLevel;
        switch (static_cast<RecordType>(kind)) {
            case RecordType::BinaryLibrary:
                return readLibrary();
            case RecordType::ObjectNull:
                if (topLevel) break;
                value = NullValue{};
                nulls = 1;
                return true;
            case RecordType::ObjectNullMultiple256: {
                if (!entry) break;
                std::uint8_t count = 0;
                if (!in_.u8(count)) return false;
                nulls = count;
                return true;
            }
            case RecordType::ObjectNullMultiple: {
                if (!entry) break;
                std::int32_t count = 0;
                if (!in_.i32(count)) return false;
                nulls = count;
                return true;
            }
            case RecordType::MemberReference: {
                if (topLevel) break;
                std::int32_t id = 0;
                ObjectKey key = 0;
                if (!readReference(at, key, id, forward)) return false;
                if (entry) refs_.push_back({key, id, at, place == Place::StringEntry, forward});
                value = Reference{key};
                return true;
            }
            case RecordType::BinaryObjectString: {
                const auto [ok, key] = readString(at, place);
                value = Reference{key};
                return ok;
            }
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveValue primitive;
                if (!readTypedPrimitive(at, primitive)) return false;
                value = std::move(primitive);
                return true;
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                if (place == Place::StringEntry) break;
                // Pushes a frame; the objects of the frames below stay valid
                // because objects live in map nodes.
                const auto [ok, key] = readClass(static_cast<RecordType>(kind), at, topLevel);
                value = Reference{key};
                return ok;
            }
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                // An array that stands inside an object or array is read and
                // can be referred to, but the reference serializer leaves the
                // member or entry it stands in null.
                const auto [ok, key] = readArray(static_cast<RecordType>(kind), at, topLevel);
                value = NullValue{};
                nulls = 1;
                return ok;
            }
            default:
                break;
        }
        return unexpected(kind, at, placeName(place, memberName, ownerId));
    }

    // Reads the next member value of the class on top of the stack. The
    // values of the classes on the stack are on values_, each class's after
    // those of the classes below it, and go to the arena once complete.
    bool nextMember() {
        const std::size_t frameIndex = stack_.size() - 1;
        const std::uint32_t slot = stack_[frameIndex].slot;
        if (stack_[frameIndex].from == Frame::kUnstarted) stack_[frameIndex].from = values_.size();
        const std::size_t from = stack_[frameIndex].from;
        const auto& members = classAt(slot).layout->members;
        const std::size_t index = values_.size() - from;
        if (index == members.size()) {
            classAt(slot).values = graph_.arena.keep(std::span<const Value>(values_).subspan(from));
            values_.resize(from);
            pop();
            return true;
        }
        const Member& member = members[index];
        if (member.type == BinaryType::Primitive) {
            PrimitiveValue value;
            if (!readPrimitive(member.primitive, value)) return false;
            values_.emplace_back(value);
            return true;
        }
        for (;;) {
            const std::size_t at = in_.offset();
            std::uint8_t kind = 0;
            if (!in_.u8(kind)) return false;
            Value value;
            std::int64_t nulls = 0;
            bool forward = false;
            memberOf_ = frameIndex;
            const bool ok = readRecord(kind, at, Place::Member, value, nulls, forward, member.name,
                                       stack_[frameIndex].id);
            memberOf_ = kNoFrame;
            if (!ok) return false;
            // A BinaryLibrary may stand before the record that fills the member.
            if (kind == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) continue;
            if (forward) {
                forwards_.push_back({slot, index, false});
                if (isField(classAt(slot).className(), member.name))
                    forwardKeys_.push_back(std::get<Reference>(value).id);  // this frame is on top
            }
            values_.push_back(value);
            return true;
        }
    }

    // Reads the next entry (or null run) of the array on top of the stack.
    // The entries of the string arrays on the stack are kept on runs_ as the
    // values of classes are on values_.
    bool nextEntry() {
        const std::size_t frameIndex = stack_.size() - 1;
        if (stack_[frameIndex].from == Frame::kUnstarted) stack_[frameIndex].from = runs_.size();
        if (stack_[frameIndex].left == 0) {
            const Frame& frame = stack_[frameIndex];
            if (frame.keepsEntries) {
                std::get<StringArray>(graph_.objects[frame.slot].object).runs =
                    graph_.arena.keep(std::span<const ArrayRun>(runs_).subspan(frame.from));
                runs_.resize(frame.from);
            }
            pop();
            return true;
        }
        const std::int32_t arrayId = stack_[frameIndex].id;
        const Place place = stack_[frameIndex].stringEntries ? Place::StringEntry : Place::ObjectEntry;
        const std::size_t at = in_.offset();
        std::uint8_t kind = 0;
        if (!in_.u8(kind)) return false;
        Value value;
        std::int64_t nulls = 0;
        bool forward = false;
        if (!readRecord(kind, at, place, value, nulls, forward, {}, arrayId)) return false;
        if (kind == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) return true;
        // The record may have pushed a frame of its own.
        Frame& frame = stack_[frameIndex];
        ArrayRun run;
        if (std::holds_alternative<NullValue>(value) || nulls != 0) {
            // A run of no nulls is allowed and stands for nothing.
            if (nulls == 0) return true;
            if (nulls < 0) return fail(at, "null run of " + std::to_string(nulls) + " entries");
            if (nulls > frame.left)
                return fail(at, "null run of " + std::to_string(nulls) + " entries overruns " +
                                    (frame.stringEntries ? "string array " : "array ") +
                                    std::to_string(arrayId) + " (" + std::to_string(frame.left) +
                                    " entries left)");
            run = {0, static_cast<std::int32_t>(nulls)};
        } else if (const auto* ref = std::get_if<Reference>(&value)) {
            run = {ref->id, 1};
        } else {
            run = {0, 1, true};
        }
        frame.left -= run.count;
        if (frame.keepsEntries) {
            if (forward) forwards_.push_back({frame.slot, runs_.size() - frame.from, true});
            runs_.push_back(run);
        }
        return true;
    }

    // The key under which the reference serializer files object id `id`: a
    // positive id as it is, a negative one as its absolute value until -1
    // appears and in a range of its own after that.
    ObjectKey keyOf(std::int32_t id) {
        if (id > 0) return id;
        if (id == -1) negativeIdsApart_ = true;
        return negativeIdsApart_ ? kNegativeIdKeys + id : -static_cast<ObjectKey>(id);
    }

    // Where the string or object last filed under `key` is.
    ObjectKey latest(ObjectKey key) const {
        const auto it = refiled_.find(key);
        return it == refiled_.end() ? key : it->second;
    }

    // A reference to an object read so far resolves to the latest object
    // filed under its key; one to an object still to come is `forward` and
    // resolves once the stream is in.
    bool readReference(std::size_t at, ObjectKey& key, std::int32_t& id, bool& forward) {
        if (!in_.i32(id)) return false;
        if (id == 0) return fail(at, "reference to object id 0");
        key = keyOf(id);
        forward = !graph_.find(key);
        if (!forward) key = latest(key);
        return true;
    }

    bool readLibrary() {
        std::int32_t id = 0;
        std::string_view name;
        if (!in_.i32(id) || !readText(name)) return false;
        // A library id given again takes the later name, as in the reference serializer.
        graph_.libraries[id] = name;
        return true;
    }

    ClassObject& classAt(std::uint32_t slot) { return std::get<ClassObject>(graph_.objects[slot].object); }

    // A frame is pushed as its object is filed, so the slots of the frames
    // rise from the bottom of the stack to the top.
    void push(Frame frame) {
        frame.forwardKeysFrom = forwardKeys_.size();
        stack_.push_back(frame);
    }
    void pop() {
        forwardKeys_.resize(stack_.back().forwardKeysFrom);
        stack_.pop_back();
    }

    // Whether the object in `slot` is one whose members or entries are being read.
    bool isOpen(std::uint32_t slot) const {
        const auto it = std::lower_bound(stack_.begin(), stack_.end(), slot,
                                         [](const Frame& frame, std::uint32_t s) { return frame.slot < s; });
        return it != stack_.end() && it->slot == slot;
    }

    // Files `object` under the key of `id` and returns its slot in the graph,
    // or KeyIndex::kNone after a failure. As in the reference serializer: a
    // string may have id 0, and so may an object at the top level, where
    // nothing can refer to it; a string inside an object or array given under
    // the id of an object read before replaces it for the references that
    // follow (and for those that came before it), but not one that a field of
    // its own object named; any other id given twice fails.
    template <class T>
    std::uint32_t registerObject(std::int32_t id, std::size_t at, T object, Place place, ObjectKey& key) {
        constexpr bool isString = std::is_same_v<T, StringObject>;
        if (id == 0) {
            if (!isString && place != Place::TopLevel) {
                fail(at, "object id 0");
                return KeyIndex::kNone;
            }
            key = nextUnnamedKey_++;
            return graph_.file(key, std::move(object));
        }
        key = keyOf(id);
        if (isString && memberOf_ != kNoFrame) {
            // The frame whose member this string is, is on top.
            const auto named =
                forwardKeys_.begin() + static_cast<std::ptrdiff_t>(stack_[memberOf_].forwardKeysFrom);
            if (std::find(named, forwardKeys_.end(), key) != forwardKeys_.end()) {
                fail(at,
                     "string " + std::to_string(id) + " stands after a field of its object that names it");
                return KeyIndex::kNone;
            }
        }
        if (const std::uint32_t filed = graph_.slotOf(key); filed != KeyIndex::kNone) {
            if (!isString || place == Place::TopLevel || isOpen(filed)) {
                fail(at, "duplicate object id " + std::to_string(id));
                return KeyIndex::kNone;
            }
            const ObjectKey first = key;
            key = nextUnnamedKey_++;
            refiled_[first] = key;
        }
        return graph_.file(key, std::move(object));
    }

    // Each of these reads the rest of a record whose kind byte stood at `at`
    // and returns (ok, object key).
    std::pair<bool, ObjectKey> readString(std::size_t at, Place place) {
        std::int32_t id = 0;
        StringObject object;
        if (!in_.i32(id) || !readText(object.value)) return {false, 0};
        ObjectKey key = 0;
        return {registerObject(id, at, std::move(object), place, key) != KeyIndex::kNone, key};
    }

    std::pair<bool, ObjectKey> readArray(RecordType kind, std::size_t at, bool topLevel) {
        std::int32_t id = 0;
        if (!in_.i32(id)) return {false, 0};
        ArrayShape shape;
        if (!readArrayShape(kind, at, shape)) return {false, 0};
        ObjectKey key = 0;
        const Place place = topLevel ? Place::TopLevel : Place::Member;
        Frame frame{0, false, shape.listable, shape.entries == BinaryType::String, id, shape.length};
        if (shape.listable) {
            StringArray array{
                static_cast<std::int32_t>(shape.length), {}, shape.entries != BinaryType::String};
            frame.slot = registerObject(id, at, std::move(array), place, key);
        } else {
            frame.slot = registerObject(id, at, OtherArray{shape.length}, place, key);
        }
        if (frame.slot == KeyIndex::kNone) return {false, key};
        if (shape.entries == BinaryType::Primitive)
            return {skipPrimitives(shape.primitive, shape.length), key};
        if (shape.length > 0) push(frame);
        return {true, key};
    }

    struct ArrayShape {
        std::int64_t length = 0;                        // entries in all dimensions
        BinaryType entries = BinaryType::Object;        // Primitive, String or any other
        PrimitiveType primitive = PrimitiveType::None;  // of Primitive entries
        bool listable = false;                          // of strings or objects
    };

    // Everything of an array record between its object id and its entries.
    bool readArrayShape(RecordType kind, std::size_t at, ArrayShape& shape) {
        if (kind != RecordType::BinaryArray) {
            std::int32_t length = 0;
            if (!in_.i32(length)) return false;
            if (length < 0) return fail(at, "negative array length " + std::to_string(length));
            shape.length = length;
            shape.listable = kind != RecordType::ArraySinglePrimitive;
            if (kind == RecordType::ArraySingleString) {
                shape.entries = BinaryType::String;
            } else if (kind == RecordType::ArraySinglePrimitive) {
                shape.entries = BinaryType::Primitive;
                if (!readPrimitiveType(shape.primitive,
                                       [] { return std::string("the entries of an array"); }))
                    return false;
            }
            return true;
        }
        std::uint8_t arrayKind = 0;
        std::int32_t rank = 0;
        if (!in_.u8(arrayKind) || !in_.i32(rank)) return false;
        if (arrayKind > static_cast<std::uint8_t>(ArrayKind::RectangularOffset))
            return fail(at, "unknown array kind " + std::to_string(arrayKind));
        if (rank < 1) return fail(at, "array rank " + std::to_string(rank));
        shape.length = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            std::int32_t length = 0;
            if (!in_.i32(length)) return false;
            if (length < 0) return fail(at, "negative array length " + std::to_string(length));
            shape.length *= length;
            if (shape.length > std::numeric_limits<std::int32_t>::max())
                return fail(at, "array of more than 2^31-1 entries");
        }
        const auto kindEnum = static_cast<ArrayKind>(arrayKind);
        if (kindEnum == ArrayKind::SingleOffset || kindEnum == ArrayKind::JaggedOffset ||
            kindEnum == ArrayKind::RectangularOffset) {
            for (std::int32_t i = 0; i < rank; ++i) {
                std::int32_t bound = 0;
                if (!in_.i32(bound)) return false;
            }
        }
        Member entries;
        if (!readMemberType(entries) || !readTypeInfo(entries, true)) return false;
        shape.entries = entries.type == BinaryType::Primitive || entries.type == BinaryType::String
                            ? entries.type
                            : BinaryType::Object;
        shape.primitive = entries.primitive;
        // Whatever its dimensions and bounds, the reference runtime keeps an
        // array's entries one after another, as the stream gives them, and a
        // list that holds the array reads them so.
        shape.listable = entries.type == BinaryType::String || entries.type == BinaryType::Object;
        return true;
    }

    // Steps over `count` primitive values of `type`, each checked as a member's.
    bool skipPrimitives(PrimitiveType type, std::int64_t count) {
        const int size = primitiveSize(type);
        if (size > 0)
            return in_.skip(static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(size), "an array");
        // Text-valued entries take at least one byte each, so the stream bounds the loop.
        for (std::int64_t i = 0; i < count; ++i) {
            PrimitiveValue value;
            if (!readPrimitive(type, value)) return false;
        }
        return true;
    }

    std::pair<bool, ObjectKey> readClass(RecordType kind, std::size_t at, bool topLevel) {
        std::int32_t id = 0;
        if (!in_.i32(id)) return {false, 0};
        const ClassLayout* layout = nullptr;
        if (kind == RecordType::ClassWithId) {
            std::int32_t metadataId = 0;
            if (!in_.i32(metadataId)) return {false, 0};
            const std::uint32_t defined = layoutIds_.find(metadataId);
            if (defined == KeyIndex::kNone)
                return {fail(at, "ClassWithId " + std::to_string(id) + " names metadata id " +
                                     std::to_string(metadataId) + ", which no earlier class record has"),
                        0};
            layout = classAt(defined).layout;
        } else {
            ClassLayout fresh;
            if (!readLayout(kind, fresh)) return {false, 0};
            layout = graph_.arena.keep(fresh);
        }
        ObjectKey key = 0;
        const std::uint32_t slot =
            registerObject(id, at, ClassObject{layout, {}}, topLevel ? Place::TopLevel : Place::Member, key);
        if (slot == KeyIndex::kNone) return {false, key};
        // Later records of the same id leave the first layout in place.
        if (kind != RecordType::ClassWithId && layoutIds_.find(id) == KeyIndex::kNone)
            layoutIds_.add(id, slot);
        push({slot, true, false, false, id, 0});
        return {true, key};
    }

    // ClassInfo after the object id, MemberTypeInfo where the record has one,
    // and the library id where it has one. The members are read into
    // members_ and kept in the arena once complete.
    bool readLayout(RecordType kind, ClassLayout& layout) {
        const bool typed = kind == RecordType::SystemClassWithMembersAndTypes ||
                           kind == RecordType::ClassWithMembersAndTypes;
        layout.systemClass =
            kind == RecordType::SystemClassWithMembersAndTypes || kind == RecordType::SystemClassWithMembers;
        const std::size_t countAt = in_.offset();
        std::int32_t count = 0;
        if (!readText(layout.name) || !in_.i32(count)) return false;
        if (count < 0) return fail(countAt, "negative member count " + std::to_string(count));
        // Grows per member actually read, never far past the claimed count.
        ScratchList<Member>& members = members_;
        members.clear();
        for (std::int32_t i = 0; i < count; ++i) {
            members.emplace_back();
            if (!readText(members.back().name)) return false;
        }
        if (typed) {
            for (Member& member : members)
                if (!readMemberType(member)) return false;
            for (Member& member : members)
                if (!readTypeInfo(member, false)) return false;
        } else if (!typesFromClass(countAt, layout.name, members)) {
            return false;
        }
        layout.members = graph_.arena.keep(std::span<const Member>(members));
        if (!layout.systemClass) {
            const std::size_t at = in_.offset();
            if (!in_.i32(layout.libraryId)) return false;
            libraryUses_.push_back({layout.libraryId, at});
        }
        return true;
    }

    // Member types for a record that names the members only. The reference
    // serializer takes the types of the class's fields in their declared
    // order and the names as given, so the names must be those fields in
    // some order.
    bool typesFromClass(std::size_t at, std::string_view className, std::span<Member> members) {
        const std::span<const Field> fields = knownFields(className);
        if (fields.empty())
            return fail(at, "class \"" + std::string(className) +
                                "\" comes without member types, and its layout is not known");
        bool match = members.size() == fields.size();
        for (std::size_t i = 0; match && i < fields.size(); ++i) {
            const std::string_view name = members[i].name;
            match =
                std::any_of(fields.begin(), fields.end(), [&](const Field& f) { return f.name == name; }) &&
                std::none_of(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(i),
                             [&](const Member& m) { return m.name == name; });
        }
        if (!match)
            return fail(at,
                        "the members of \"" + std::string(className) + "\" are not the fields of that class");
        for (std::size_t i = 0; i < fields.size(); ++i) {
            members[i].type = fields[i].type;
            members[i].primitive = fields[i].primitive;
        }
        return true;
    }

    bool readMemberType(Member& member) {
        const std::size_t at = in_.offset();
        std::uint8_t type = 0;
        if (!in_.u8(type)) return false;
        if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
            return fail(at, "unknown member type " + std::to_string(type) + " for member \"" +
                                std::string(member.name) + "\"");
        member.type = static_cast<BinaryType>(type);
        return true;
    }

    // The additional type information of a member or of array entries. The
    // reference serializer looks the library id of an entry class up, that
    // of a member class not.
    bool readTypeInfo(Member& member, bool arrayEntries) {
        const std::size_t at = in_.offset();
        switch (member.type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                return readPrimitiveType(member.primitive,
                                         [&] { return "member \"" + std::string(member.name) + "\""; });
            case BinaryType::SystemClass:
                return readText(member.className);
            case BinaryType::Class:
                if (!readText(member.className) || !in_.i32(member.libraryId)) return false;
                if (arrayEntries) libraryUses_.push_back({member.libraryId, at});
                return true;
            default:
                return true;
        }
    }

    // `of` names what the type is of, for the message when it is invalid.
    template <class Describe>
    bool readPrimitiveType(PrimitiveType& type, Describe of) {
        const std::size_t at = in_.offset();
        std::uint8_t primitive = 0;
        if (!in_.u8(primitive)) return false;
        type = static_cast<PrimitiveType>(primitive);
        if (primitiveSize(type) < 0)
            return fail(at, "invalid primitive type " + std::to_string(primitive) + " for " + of());
        return true;
    }

    // MemberPrimitiveTyped after its record byte: a primitive type and a value.
    bool readTypedPrimitive(std::size_t at, PrimitiveValue& value) {
        PrimitiveType type = PrimitiveType::None;
        return readPrimitiveType(type, [at] { return "record at offset " + std::to_string(at); }) &&
               readPrimitive(type, value);
    }

    bool readPrimitive(PrimitiveType type, PrimitiveValue& value) {
        const std::size_t at = in_.offset();
        value.type = type;
        switch (type) {
            case PrimitiveType::Char:
                if (!in_.utf8Char(value.text)) return false;
                value.text = lasting(value.text);
                return true;
            case PrimitiveType::Decimal:
            case PrimitiveType::String:
                return readText(value.text);
            default:
                break;
        }
        const int size = primitiveSize(type);
        if (size <= 0) return fail(at, "invalid primitive type " + std::to_string(static_cast<int>(type)));
        if (!in_.uint(static_cast<std::size_t>(size), value.bits)) return false;
        // The reference runtime reads any byte other than 0 as true.
        if (type == PrimitiveType::Boolean) value.bits = value.bits != 0;
        return true;
    }

    // Runs once the whole stream is in: the root must be there, and every
    // array entry must name something fitting.
    bool resolve() {
        graph_.rootId = rootId_;
        if (rootId_ <= 0 || !graph_.find(rootId_))
            return fail(in_.offset(), "root id " + std::to_string(rootId_) + " names no object");
        for (const ForwardReference& ref : forwards_) {
            Object& owner = graph_.objects[ref.owner].object;
            ObjectKey& key = ref.run ? std::get<StringArray>(owner).runs[ref.index].id
                                     : std::get<Reference>(std::get<ClassObject>(owner).values[ref.index]).id;
            key = latest(key);
        }
        for (const EntryReference& ref : refs_) {
            const Object* target = graph_.find(ref.forward ? latest(ref.key) : ref.key);
            if (!target)
                return fail(ref.offset,
                            "reference to object " + std::to_string(ref.id) + ", which is not in the stream");
            if (ref.string && !std::holds_alternative<StringObject>(*target))
                return fail(ref.offset, "reference to object " + std::to_string(ref.id) + " names " +
                                            objectKindName(*target) + " where a string belongs");
        }
        for (const LibraryUse& use : libraryUses_)
            if (!graph_.libraries.contains(use.id))
                return fail(use.offset, "unknown library id " + std::to_string(use.id));
        return true;
    }

    Scratch scratch_;  // before the lists that use it
    ByteCursor in_;
    const bool viewInput_;
    std::int32_t rootId_ = 0;
    ObjectGraph graph_;
    bool negativeIdsApart_ = false;
    std::unordered_map<ObjectKey, ObjectKey> refiled_;  // key of an id -> where its latest string is
    ScratchList<ForwardReference> forwards_{ScratchAllocator<ForwardReference>(scratch_)};
    // Of each class on the stack, in stack order: the keys its fields named
    // before they were filed.
    ScratchList<ObjectKey> forwardKeys_{ScratchAllocator<ObjectKey>(scratch_)};
    static constexpr std::size_t kNoFrame = std::numeric_limits<std::size_t>::max();
    std::size_t memberOf_ = kNoFrame;  // the frame whose member is being read
    ObjectKey nextUnnamedKey_ = kUnnamedKeys;
    KeyIndex layoutIds_;  // id of a class record -> the slot of its object
    ScratchList<Member> members_{ScratchAllocator<Member>(scratch_)};   // of the class record being read
    ScratchList<Value> values_{ScratchAllocator<Value>(scratch_)};      // of the classes on the stack
    ScratchList<ArrayRun> runs_{ScratchAllocator<ArrayRun>(scratch_)};  // of the string arrays on the stack
    ScratchList<EntryReference> refs_{ScratchAllocator<EntryReference>(scratch_)};
    ScratchList<LibraryUse> libraryUses_{ScratchAllocator<LibraryUse>(scratch_)};
    ScratchList<Frame> stack_{ScratchAllocator<Frame>(scratch_)};
};

}  // namespace

Result<ObjectGraph> readStream(std::span<const std::uint8_t> bytes) {
    return StreamReader(bytes, false).run();
}

Result<ObjectGraph> readStreamInPlace(std::span<const std::uint8_t> bytes) {
    return StreamReader(bytes, true).run();
}

}  // namespace dj::nrbf
