#include "game/core/nrbf/NrbfReader.h"

#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "game/core/nrbf/ByteCursor.h"

namespace dj::nrbf {
namespace {

const char* objectKindName(const Object& object) {
    if (std::holds_alternative<ClassObject>(object)) return "a class object";
    if (std::holds_alternative<StringObject>(object)) return "a string";
    return "a string array";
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

// A string array entry that names an object by reference.
struct EntryReference {
    ObjectKey key;
    std::int32_t id;  // as the stream gives it
    std::size_t offset;
};

// Keys past every key an object id maps to: first for negative ids once -1
// has appeared, then for objects the stream cannot refer to.
constexpr ObjectKey kNegativeIdKeys = ObjectKey{1} << 33;
constexpr ObjectKey kUnnamedKeys = ObjectKey{1} << 40;

struct LibraryUse {
    std::int32_t id;
    std::size_t offset;
};

// An object whose member values or entries are still being read. Nested
// inline records push frames here instead of recursing.
struct Frame {
    ClassObject* object = nullptr;  // set for a class, else `array`
    StringArray* array = nullptr;
    std::int32_t id = 0;      // as the stream gives it
    std::int64_t filled = 0;  // array entries read so far
};

class StreamReader {
  public:
    explicit StreamReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    Result<ObjectGraph> run() {
        if (!readHeader() || !readBody() || !resolve()) return Failure{in_.error()};
        return std::move(graph_);
    }

  private:
    bool fail(std::size_t offset, const std::string& message) { return in_.fail(offset, message); }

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
                if (stack_.back().object ? !nextMember() : !nextEntry()) return false;
                continue;
            }
            const std::size_t at = in_.offset();
            std::uint8_t kind = 0;
            if (!in_.u8(kind)) return false;
            switch (static_cast<RecordType>(kind)) {
                case RecordType::MessageEnd:
                    return true;
                case RecordType::BinaryLibrary:
                    if (!readLibrary()) return false;
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    if (!readClass(static_cast<RecordType>(kind), at, true).first) return false;
                    break;
                case RecordType::BinaryObjectString:
                    if (!readString(at).first) return false;
                    break;
                case RecordType::ArraySingleString:
                    if (!readArray(at, true).first) return false;
                    break;
                default:
                    return unexpected(kind, at, "at the top level of the stream");
            }
        }
    }

    bool unexpected(std::uint8_t kind, std::size_t at, const std::string& where) {
        if (!isKnownRecord(kind)) return fail(at, "unknown record kind " + std::to_string(kind));
        switch (static_cast<RecordType>(kind)) {
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::BinaryArray:
            case RecordType::MemberPrimitiveTyped:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::MethodCall:
            case RecordType::MethodReturn:
                return fail(at, "record kind " + recordName(kind) + " is not supported");
            default:
                break;
        }
        return fail(at, "record " + recordName(kind) + " cannot stand " + where);
    }

    // Reads the next member value of the class on top of the stack.
    bool nextMember() {
        const std::size_t frameIndex = stack_.size() - 1;
        ClassObject* object = stack_[frameIndex].object;
        const auto& members = object->layout->members;
        const std::size_t index = object->values.size();
        if (index == members.size()) {
            stack_.pop_back();
            return true;
        }
        const Member& member = members[index];
        if (member.type == BinaryType::Primitive) {
            PrimitiveValue value;
            if (!readPrimitive(member.primitive, value)) return false;
            object->values.emplace_back(std::move(value));
            return true;
        }
        // Whatever the member type says, the reference serializer reads the
        // record that stands here and leaves it to the field to take it or
        // not; a reference is not looked at until a field takes it. A
        // BinaryLibrary may stand before the record.
        for (;;) {
            const std::size_t at = in_.offset();
            std::uint8_t kind = 0;
            if (!in_.u8(kind)) return false;
            switch (static_cast<RecordType>(kind)) {
                case RecordType::BinaryLibrary:
                    if (!readLibrary()) return false;
                    continue;
                case RecordType::ObjectNull:
                    object->values.emplace_back(NullValue{});
                    return true;
                case RecordType::MemberReference: {
                    ObjectKey key = 0;
                    if (!readReference(at, key)) return false;
                    object->values.emplace_back(Reference{key});
                    return true;
                }
                case RecordType::BinaryObjectString: {
                    const auto [ok, key] = readString(at);
                    object->values.emplace_back(Reference{key});
                    return ok;
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes: {
                    // Pushes a frame; `object` stays valid because objects live in map nodes.
                    const auto [ok, key] = readClass(static_cast<RecordType>(kind), at, false);
                    object->values.emplace_back(Reference{key});
                    return ok;
                }
                case RecordType::ArraySingleString: {
                    const auto [ok, key] = readArray(at, false);
                    object->values.emplace_back(Reference{key});
                    return ok;
                }
                default:
                    return unexpected(kind, at,
                                      "as the value of member \"" + member.name + "\" of object " +
                                          std::to_string(stack_[frameIndex].id));
            }
        }
    }

    // Reads the next entry (or null run) of the string array on top of the stack.
    bool nextEntry() {
        Frame& frame = stack_.back();
        StringArray* array = frame.array;
        const std::int64_t left = array->length - frame.filled;
        if (left == 0) {
            stack_.pop_back();
            return true;
        }
        const std::int32_t arrayId = frame.id;
        for (;;) {
            const std::size_t at = in_.offset();
            std::uint8_t kind = 0;
            if (!in_.u8(kind)) return false;
            std::int64_t nulls = 0;
            switch (static_cast<RecordType>(kind)) {
                case RecordType::BinaryLibrary:
                    if (!readLibrary()) return false;
                    continue;
                case RecordType::BinaryObjectString: {
                    const auto [ok, key] = readString(at);
                    if (!ok) return false;
                    array->runs.push_back({key, 1});
                    stack_.back().filled += 1;
                    return true;
                }
                case RecordType::MemberReference: {
                    // Unlike a member, an array entry must name a string that is in the stream.
                    std::int32_t id = 0;
                    ObjectKey key = 0;
                    if (!readReference(at, key, &id)) return false;
                    refs_.push_back({key, id, at});
                    array->runs.push_back({key, 1});
                    stack_.back().filled += 1;
                    return true;
                }
                case RecordType::ObjectNull:
                    nulls = 1;
                    break;
                case RecordType::ObjectNullMultiple256: {
                    std::uint8_t count = 0;
                    if (!in_.u8(count)) return false;
                    nulls = count;
                    break;
                }
                case RecordType::ObjectNullMultiple: {
                    std::int32_t count = 0;
                    if (!in_.i32(count)) return false;
                    nulls = count;
                    break;
                }
                default:
                    return unexpected(kind, at, "as an entry of string array " + std::to_string(arrayId));
            }
            // A run of no nulls is allowed and stands for nothing.
            if (nulls == 0) return true;
            if (nulls < 0) return fail(at, "null run of " + std::to_string(nulls) + " entries");
            if (nulls > left)
                return fail(at, "null run of " + std::to_string(nulls) + " entries overruns string array " +
                                    std::to_string(arrayId) + " (" + std::to_string(left) + " entries left)");
            array->runs.push_back({0, static_cast<std::int32_t>(nulls)});
            stack_.back().filled += nulls;
            return true;
        }
    }

    // The key under which the reference serializer files object id `id`: a
    // positive id as it is, a negative one as its absolute value until -1
    // appears and in a range of its own after that.
    ObjectKey keyOf(std::int32_t id) {
        if (id > 0) return id;
        if (id == -1) negativeIdsApart_ = true;
        return negativeIdsApart_ ? kNegativeIdKeys + id : -static_cast<ObjectKey>(id);
    }

    // An object read so far resolves to the latest object filed under its
    // key; a later one to the first.
    bool readReference(std::size_t at, ObjectKey& key, std::int32_t* given = nullptr) {
        std::int32_t id = 0;
        if (!in_.i32(id)) return false;
        if (given) *given = id;
        if (id == 0) return fail(at, "reference to object id 0");
        key = keyOf(id);
        if (const auto it = refiled_.find(key); it != refiled_.end()) key = it->second;
        return true;
    }

    bool readLibrary() {
        std::int32_t id = 0;
        std::string name;
        if (!in_.i32(id) || !in_.lps(name)) return false;
        // A library id given again takes the later name, as in the reference serializer.
        graph_.libraries[id] = std::move(name);
        return true;
    }

    // Files `object` under the key of `id` and returns it, or null after a
    // failure. As in the reference serializer: a string may have id 0, and so
    // may an object at the top level, where nothing can refer to it; a string
    // filed under a negative id, or under the key of one, replaces the string
    // there for the references that follow; any other id given twice fails.
    template <class T>
    T* registerObject(std::int32_t id, std::size_t at, T object, bool topLevel, ObjectKey& key) {
        constexpr bool isString = std::is_same_v<T, StringObject>;
        if (id == 0) {
            if (!isString && !topLevel) {
                fail(at, "object id 0");
                return nullptr;
            }
            key = nextUnnamedKey_++;
        } else {
            key = keyOf(id);
            if (const Object* filed = graph_.find(key)) {
                const bool replaceable = isString && std::holds_alternative<StringObject>(*filed) &&
                                         (id < 0 || negativeKeys_.contains(key));
                if (!replaceable) {
                    fail(at, "duplicate object id " + std::to_string(id));
                    return nullptr;
                }
                const ObjectKey first = key;
                key = nextUnnamedKey_++;
                refiled_[first] = key;
            } else if (id < 0) {
                negativeKeys_.insert(key);
            }
        }
        return &std::get<T>(graph_.objects.emplace(key, std::move(object)).first->second);
    }

    // Each of these reads the rest of a record whose kind byte stood at `at`
    // and returns (ok, object key).
    std::pair<bool, ObjectKey> readString(std::size_t at) {
        std::int32_t id = 0;
        StringObject object;
        if (!in_.i32(id) || !in_.lps(object.value)) return {false, 0};
        ObjectKey key = 0;
        return {registerObject(id, at, std::move(object), false, key) != nullptr, key};
    }

    std::pair<bool, ObjectKey> readArray(std::size_t at, bool topLevel) {
        std::int32_t id = 0;
        StringArray array;
        if (!in_.i32(id) || !in_.i32(array.length)) return {false, 0};
        if (array.length < 0) return {fail(at, "negative array length " + std::to_string(array.length)), 0};
        ObjectKey key = 0;
        StringArray* stored = registerObject(id, at, std::move(array), topLevel, key);
        if (!stored) return {false, key};
        if (stored->length > 0) stack_.push_back({nullptr, stored, id, 0});
        return {true, key};
    }

    std::pair<bool, ObjectKey> readClass(RecordType kind, std::size_t at, bool topLevel) {
        std::int32_t id = 0;
        if (!in_.i32(id)) return {false, 0};
        std::shared_ptr<const ClassLayout> layout;
        if (kind == RecordType::ClassWithId) {
            std::int32_t metadataId = 0;
            if (!in_.i32(metadataId)) return {false, id};
            const auto it = layouts_.find(metadataId);
            if (it == layouts_.end())
                return {fail(at, "ClassWithId " + std::to_string(id) + " names metadata id " +
                                     std::to_string(metadataId) + ", which no earlier class record has"),
                        0};
            layout = it->second;
        } else {
            auto fresh = std::make_shared<ClassLayout>();
            if (!readLayout(kind == RecordType::SystemClassWithMembersAndTypes, *fresh)) return {false, 0};
            layout = fresh;
        }
        ObjectKey key = 0;
        ClassObject* object = registerObject(id, at, ClassObject{layout, {}}, topLevel, key);
        if (!object) return {false, key};
        if (kind != RecordType::ClassWithId) layouts_.emplace(id, layout);
        stack_.push_back({object, nullptr, id, 0});
        return {true, key};
    }

    // ClassInfo after the object id, MemberTypeInfo, and the library id of a
    // ClassWithMembersAndTypes.
    bool readLayout(bool systemClass, ClassLayout& layout) {
        layout.systemClass = systemClass;
        const std::size_t countAt = in_.offset();
        std::int32_t count = 0;
        if (!in_.lps(layout.name) || !in_.i32(count)) return false;
        if (count < 0) return fail(countAt, "negative member count " + std::to_string(count));
        // Grows per member actually read, never from the claimed count.
        for (std::int32_t i = 0; i < count; ++i) {
            layout.members.emplace_back();
            if (!in_.lps(layout.members.back().name)) return false;
        }
        for (Member& member : layout.members) {
            const std::size_t at = in_.offset();
            std::uint8_t type = 0;
            if (!in_.u8(type)) return false;
            if (type > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
                return fail(at, "unknown member type " + std::to_string(type) + " for member \"" +
                                    member.name + "\"");
            member.type = static_cast<BinaryType>(type);
        }
        for (Member& member : layout.members) {
            const std::size_t at = in_.offset();
            switch (member.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray: {
                    std::uint8_t primitive = 0;
                    if (!in_.u8(primitive)) return false;
                    member.primitive = static_cast<PrimitiveType>(primitive);
                    if (primitiveSize(member.primitive) < 0)
                        return fail(at, "invalid primitive type " + std::to_string(primitive) +
                                            " for member \"" + member.name + "\"");
                    break;
                }
                case BinaryType::SystemClass:
                    if (!in_.lps(member.className)) return false;
                    break;
                case BinaryType::Class:
                    // The reference serializer does not look this library id up.
                    if (!in_.lps(member.className) || !in_.i32(member.libraryId)) return false;
                    break;
                default:
                    break;
            }
        }
        if (!systemClass) {
            const std::size_t at = in_.offset();
            if (!in_.i32(layout.libraryId)) return false;
            libraryUses_.push_back({layout.libraryId, at});
        }
        return true;
    }

    bool readPrimitive(PrimitiveType type, PrimitiveValue& value) {
        const std::size_t at = in_.offset();
        value.type = type;
        switch (type) {
            case PrimitiveType::Char:
                return in_.utf8Char(value.text);
            case PrimitiveType::Decimal:
            case PrimitiveType::String:
                return in_.lps(value.text);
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

    // Runs once the whole stream is in: every id must name something fitting.
    bool resolve() {
        graph_.rootId = rootId_;
        if (rootId_ <= 0 || !graph_.find(rootId_))
            return fail(in_.offset(), "root id " + std::to_string(rootId_) + " names no object");
        for (const EntryReference& ref : refs_) {
            const Object* target = graph_.find(ref.key);
            if (!target)
                return fail(ref.offset,
                            "reference to object " + std::to_string(ref.id) + ", which is not in the stream");
            if (!std::holds_alternative<StringObject>(*target))
                return fail(ref.offset, "reference to object " + std::to_string(ref.id) + " names " +
                                            objectKindName(*target) + " where a string belongs");
        }
        for (const LibraryUse& use : libraryUses_)
            if (!graph_.libraries.contains(use.id))
                return fail(use.offset, "unknown library id " + std::to_string(use.id));
        return true;
    }

    ByteCursor in_;
    std::int32_t rootId_ = 0;
    ObjectGraph graph_;
    bool negativeIdsApart_ = false;
    std::unordered_set<ObjectKey> negativeKeys_;        // keys filed from a negative id
    std::unordered_map<ObjectKey, ObjectKey> refiled_;  // key of an id -> where its latest string is
    ObjectKey nextUnnamedKey_ = kUnnamedKeys;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
    std::vector<EntryReference> refs_;
    std::vector<LibraryUse> libraryUses_;
    std::vector<Frame> stack_;
};

}  // namespace

Result<ObjectGraph> readStream(std::span<const std::uint8_t> bytes) {
    return StreamReader(bytes).run();
}

}  // namespace dj::nrbf
