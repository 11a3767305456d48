/*
 * Keeps components sorted by order and lets the list change during a run without moving its
 * entries. A removal then leaves a hole, and a newcomer waits in joining_, from where nextJoining
 * hands it out if its turn is still ahead. Closing drops the holes and merges the newcomers.
 */
#include "engine/scene/StepList.h"

#include <algorithm>

namespace dj {

std::vector<StepList::Entry>::iterator StepList::find(std::uint64_t order) {
    return std::lower_bound(entries_.begin(), entries_.end(), order,
                            [](const Entry& e, std::uint64_t o) { return e.order < o; });
}

void StepList::add(Component& component, std::uint64_t order) {
    auto it = find(order);
    if (it != entries_.end() && it->order == order) {
        if (!it->component) --holes_;
        it->component = &component;
        return;
    }
    if (running_) {
        for (Entry& e : joining_)
            if (e.order == order) {
                e.component = &component;
                return;
            }
        joining_.push_back({order, &component});
        return;
    }
    entries_.insert(it, {order, &component});
}

void StepList::remove(std::uint64_t order) {
    auto it = find(order);
    if (it != entries_.end() && it->order == order) {
        if (!running_) {
            if (!it->component) --holes_;
            entries_.erase(it);
        } else if (it->component) {
            it->component = nullptr;
            ++holes_;
        }
        return;
    }
    for (Entry& e : joining_)
        if (e.order == order) e.component = nullptr;
}

Component* StepList::nextJoining(std::uint64_t before) {
    Entry* due = nullptr;
    for (Entry& e : joining_)
        if (e.component && e.order > reached_ && e.order < before && (!due || e.order < due->order)) due = &e;
    if (!due) return nullptr;
    reached_ = due->order;
    return due->component;
}

void StepList::close() {
    if (holes_ > 0) {
        std::erase_if(entries_, [](const Entry& e) { return !e.component; });
        holes_ = 0;
    }
    if (joining_.empty()) return;
    // Moved out first because add may itself append to joining_, which it does while running_ is
    // set; merging needs that flag cleared.
    auto joining = std::move(joining_);
    joining_.clear();
    for (const Entry& e : joining)
        if (e.component) add(*e.component, e.order);
}

}  // namespace dj
