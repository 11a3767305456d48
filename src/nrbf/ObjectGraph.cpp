#include "nrbf/ObjectGraph.h"

#include <algorithm>
#include <utility>

namespace dj::nrbf {

int ClassObject::memberIndex(std::string_view name) const {
    for (std::size_t i = layout->members.size(); i > 0; --i)
        if (layout->members[i - 1].name == name) return static_cast<int>(i - 1);
    return -1;
}

void KeyIndex::add(ObjectKey key, std::uint32_t slot) {
    ++count_;
    const auto at = static_cast<std::uint64_t>(key);
    const std::size_t limit = 2 * count_ + 64;
    if (key >= 0 && at >= direct_.size() && at < limit) {
        const std::size_t size =
            std::max({static_cast<std::size_t>(at) + 1, 2 * direct_.size(), std::size_t{32}});
        direct_.resize(std::min(size, limit), kNone);
    }
    if (key >= 0 && at < direct_.size()) {
        direct_[static_cast<std::size_t>(at)] = slot;
    } else {
        others_.emplace(key, slot);
    }
}

std::uint32_t ObjectGraph::file(ObjectKey key, Object object) {
    const auto slot = static_cast<std::uint32_t>(objects.size());
    objects.push_back({key, std::move(object)});
    index_.add(key, slot);
    return slot;
}

const Object* ObjectGraph::find(ObjectKey id) const {
    const std::uint32_t slot = index_.find(id);
    return slot == KeyIndex::kNone ? nullptr : &objects[slot].object;
}

const ClassObject* ObjectGraph::findClass(ObjectKey id) const {
    const Object* o = find(id);
    return o ? std::get_if<ClassObject>(o) : nullptr;
}

const StringObject* ObjectGraph::findString(ObjectKey id) const {
    const Object* o = find(id);
    return o ? std::get_if<StringObject>(o) : nullptr;
}

const StringArray* ObjectGraph::findStringArray(ObjectKey id) const {
    const Object* o = find(id);
    return o ? std::get_if<StringArray>(o) : nullptr;
}

}  // namespace dj::nrbf
