/*
 * Files a key the direct table does not cover, growing the table only in proportion to the keys
 * filed.
 */
#include "nrbf/ObjectGraph.h"

#include <algorithm>
#include <utility>

namespace dj::nrbf {

void KeyIndex::addPastTable(ObjectKey key, std::uint32_t slot) {
    const auto at = static_cast<std::uint64_t>(key);
    const std::size_t limit = 2 * count_ + 64;
    if (key >= 0 && at >= direct_.size() && at < limit) {
        const std::size_t size =
            std::max({static_cast<std::size_t>(at) + 1, 2 * direct_.size(), std::size_t{32}});
        // The cap still leaves room for the key, since at < limit.
        direct_.resize(std::min(size, limit), kNone);
    }
    if (key >= 0 && at < direct_.size()) {
        direct_[static_cast<std::size_t>(at)] = slot;
    } else {
        // The entry stays here even if the table later grows over key; find() looks here after
        // reading kNone.
        others_.emplace(key, slot);
    }
}

}  // namespace dj::nrbf
