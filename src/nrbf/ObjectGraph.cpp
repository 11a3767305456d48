#include "nrbf/ObjectGraph.h"

#include <algorithm>
#include <utility>

namespace dj::nrbf {

int ClassObject::memberIndex(std::string_view name) const {
    for (std::size_t i = layout->members.size(); i > 0; --i)
        if (layout->members[i - 1].name == name) return static_cast<int>(i - 1);
    return -1;
}

void KeyIndex::addPastTable(ObjectKey key, std::uint32_t slot) {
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

}  // namespace dj::nrbf
