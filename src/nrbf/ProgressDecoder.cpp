#include <algorithm>
#include <string>

#include "nrbf/NrbfReader.h"
#include "nrbf/ProgressCodec.h"

namespace dj::nrbf {
namespace {

// Names shared between members, and null runs, can multiply a small stream
// into a large record; a real progress record holds a few kilobytes of names.
// Every list entry costs its name's bytes plus its own size.
constexpr std::size_t kMaxRecordBytes = 16u << 20;
constexpr std::size_t kEntryBytes = sizeof(NullableString);

const char* primitiveName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::DateTime:
            return "DateTime";
        default:
            return "another primitive";
    }
}

// The UTF-16 code unit of a character of one to three UTF-8 bytes.
std::uint64_t utf16Unit(std::string_view text) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(text[i]));
    };
    if (text.size() == 1) return byte(0);
    if (text.size() == 2) return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
}

// Reads the fields of one class object the way the reference serializer
// fills them, stopping at the first problem:
// - a field takes the value of the last member of its name, and keeps the
//   runtime's zero value (0, false, null, the smallest date) when the stream
//   has no such member;
// - a number, Boolean or date field takes a primitive value of any type as
//   the runtime stores it: unconverted, its bytes zero-extended or cut to the
//   field's size, and a null as zero;
// - a string field takes a string object or null, a list field a list of
//   strings or null.
class MemberReader {
  public:
    MemberReader(const ObjectGraph& graph, const ClassObject& object) : graph_(graph), object_(object) {}

    const std::string& error() const { return error_; }

    bool int32(std::string_view name, std::int32_t& out) {
        std::uint64_t bits = 0;
        if (!primitiveBits(name, PrimitiveType::Int32, bits)) return false;
        out = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
        return true;
    }

    // Any byte but 0 is true.
    bool boolean(std::string_view name, bool& out) {
        std::uint64_t bits = 0;
        if (!primitiveBits(name, PrimitiveType::Boolean, bits)) return false;
        out = (bits & 0xFF) != 0;
        return true;
    }

    bool dateTime(std::string_view name, DateTime& out) {
        std::uint64_t bits = 0;
        if (!primitiveBits(name, PrimitiveType::DateTime, bits)) return false;
        out = DateTime::fromBits(bits);
        if (out.ticks > DateTime::kMaxTicks)
            return fail(std::string(name) + " has " + std::to_string(out.ticks) +
                        " ticks, past the largest date");
        return true;
    }

    bool string(std::string_view name, NullableString& out) {
        out = NullableString();
        const Value* v = value(name);
        if (!v || std::holds_alternative<NullValue>(*v)) return true;
        const auto* ref = std::get_if<Reference>(v);
        const StringObject* text = ref ? graph_.findString(ref->id) : nullptr;
        if (!text) return fail(std::string(name) + " is not a string");
        if (!spend(text->value.size())) return false;
        out = NullableString(text->value);
        return true;
    }

    // A List<string>: the first _size entries of its _items array; a null
    // entry is a null string. A null list, which the record cannot hold,
    // reads as an empty one.
    bool stringList(std::string_view name, std::vector<NullableString>& out) {
        out.clear();
        const Value* v = value(name);
        if (!v || std::holds_alternative<NullValue>(*v)) return true;
        const auto* ref = std::get_if<Reference>(v);
        const ClassObject* list = ref ? graph_.findClass(ref->id) : nullptr;
        if (!list) return fail(std::string(name) + " is not a list object");
        if (!isStringListClass(list->className()))
            return fail(std::string(name) + " is a " + std::string(list->className()) +
                        ", not a list of strings");
        MemberReader inner(graph_, *list);
        std::int32_t size = 0;
        if (!inner.int32("_size", size)) return fail(std::string(name) + ": " + inner.error());
        if (size < 0) return fail(std::string(name) + " has a negative _size " + std::to_string(size));
        if (size == 0) return true;
        const Value* items = inner.value("_items");
        if (!items || std::holds_alternative<NullValue>(*items))
            return fail(std::string(name) + " has _size " + std::to_string(size) + " but no _items");
        const auto* itemsRef = std::get_if<Reference>(items);
        const StringArray* array = itemsRef ? graph_.findStringArray(itemsRef->id) : nullptr;
        if (!array) return fail(std::string(name) + "._items is not a string array");
        if (size > array->length)
            return fail(std::string(name) + " has _size " + std::to_string(size) + " but room for " +
                        std::to_string(array->length));
        // Room for the entries that name strings at once; runs of nulls grow it.
        out.reserve(std::min(static_cast<std::size_t>(size), array->runs.size()));
        for (const ArrayRun& run : array->runs) {
            const std::size_t wanted = static_cast<std::size_t>(size) - out.size();
            if (wanted == 0) break;
            if (run.primitive)
                return fail(std::string(name) + " entry " + std::to_string(out.size()) + " is not a string");
            if (run.id == 0) {
                const std::size_t nulls = std::min(wanted, static_cast<std::size_t>(run.count));
                if (!spend(nulls * kEntryBytes)) return false;
                out.resize(out.size() + nulls);
                continue;
            }
            const StringObject* text = graph_.findString(run.id);
            if (!text)
                return fail(std::string(name) + " entry " + std::to_string(out.size()) + " is not a string");
            if (!spend(kEntryBytes + text->value.size())) return false;
            out.emplace_back(text->value);
        }
        return true;
    }

  private:
    bool fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    const Value* value(std::string_view name) const {
        const int index = object_.memberIndex(name);
        return index < 0 ? nullptr : &object_.values[static_cast<std::size_t>(index)];
    }

    // The bits a field of primitive type `field` holds after the reference
    // runtime stores the member called `name` into it.
    bool primitiveBits(std::string_view name, PrimitiveType field, std::uint64_t& bits) {
        bits = 0;
        const Value* v = value(name);
        if (!v || std::holds_alternative<NullValue>(*v)) return true;
        const auto* p = std::get_if<PrimitiveValue>(v);
        const auto wrong = [&] {
            return fail(std::string(object_.className()) + "." + std::string(name) + " is not " +
                        primitiveName(field));
        };
        if (!p) return wrong();
        switch (p->type) {
            case PrimitiveType::Char:
                // The reference runtime reads no character past U+FFFF.
                if (p->text.size() > 3) return wrong();
                bits = utf16Unit(p->text);
                return true;
            case PrimitiveType::Decimal:  // its layout in the runtime's memory is not followed here
            case PrimitiveType::String:
                return wrong();
            default:
                bits = p->bits;
                return true;
        }
    }

    bool spend(std::size_t bytes) {
        spent_ += bytes;
        if (spent_ <= kMaxRecordBytes) return true;
        return fail("list entries and names add up to more than " + std::to_string(kMaxRecordBytes) +
                    " bytes");
    }

    const ObjectGraph& graph_;
    const ClassObject& object_;
    std::string error_;
    std::size_t spent_ = 0;
};

// The root object when it is a class of `name`, else a failure saying what it is.
Result<const ClassObject*> rootOfClass(const ObjectGraph& graph, std::string_view name) {
    const ClassObject* root = graph.rootClass();
    if (!root) {
        const Object* other = graph.find(graph.rootId);
        const char* kind =
            other && std::holds_alternative<StringObject>(*other) ? "a string" : "a string array";
        return Failure{"root object is " + std::string(kind) + ", not a " + std::string(name)};
    }
    if (root->className() != name)
        return Failure{"root object is a " + std::string(root->className()) + ", not a " + std::string(name)};
    return root;
}

}  // namespace

Result<GameProgressData> progressFromGraph(const ObjectGraph& graph) {
    const auto root = rootOfClass(graph, "GameProgressData");
    if (!root) return Failure{root.error()};
    MemberReader r(graph, *root.value());
    GameProgressData p;
    const bool ok = r.dateTime("saveTime", p.saveTime) && r.int32("currentStars", p.currentStars) &&
                    r.int32("topScore", p.topScore) && r.int32("lastScore", p.lastScore) &&
                    r.stringList("unlockedCharacters", p.unlockedCharacters) &&
                    r.string("currentCharacter", p.currentCharacter) &&
                    r.stringList("unlockedLevels", p.unlockedLevels) &&
                    r.string("currentLevel", p.currentLevel) && r.boolean("isSoundOn", p.isSoundOn) &&
                    r.boolean("isTutorialTapShown", p.isTutorialTapShown) &&
                    r.int32("rateMeCount", p.rateMeCount);
    if (!ok) return Failure{r.error()};
    return p;
}

Result<GameProgressData> decodeProgress(std::span<const std::uint8_t> bytes) {
    const auto graph = readStreamInPlace(bytes);
    if (!graph) return Failure{graph.error()};
    return progressFromGraph(graph.value());
}

Result<DataVersion> dataVersionFromGraph(const ObjectGraph& graph) {
    const auto root = rootOfClass(graph, "DataVersion");
    if (!root) return Failure{root.error()};
    MemberReader r(graph, *root.value());
    DataVersion v;
    if (!r.int32("major", v.major) || !r.int32("minor", v.minor)) return Failure{r.error()};
    return v;
}

Result<DataVersion> decodeDataVersion(std::span<const std::uint8_t> bytes) {
    const auto graph = readStreamInPlace(bytes);
    if (!graph) return Failure{graph.error()};
    return dataVersionFromGraph(graph.value());
}

}  // namespace dj::nrbf
