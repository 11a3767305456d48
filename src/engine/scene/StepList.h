#pragma once

#include <cstdint>
#include <vector>

namespace dj {

class Component;

// The components that take one kind of step (the frame step or the physics
// step), in the order they were attached to their objects. The World adds a
// component when it is started, enabled and on an active object, and removes
// it when that ends, so a frame costs nothing for components that are off.
// While the list runs, a component removed before its turn gets no step, and
// one added after the running one's place gets its step in this pass.
class StepList {
  public:
    void add(Component& component, std::uint64_t order);
    void remove(std::uint64_t order);

    // Calls `step(component)` for each component in the list now.
    template <class F>
    void run(F&& step);

  private:
    struct Entry {
        std::uint64_t order;
        Component* component;  // null: removed
    };
    std::vector<Entry>::iterator find(std::uint64_t order);
    void close();

    // Of those added while running, the next one due in this pass, if any.
    Component* nextJoining(std::uint64_t before);

    std::vector<Entry> entries_;  // sorted by order
    std::vector<Entry> joining_;  // added while running; null: removed again
    std::size_t holes_ = 0;
    bool running_ = false;
    std::uint64_t reached_ = 0;  // the order of the component whose step runs
};

template <class F>
void StepList::run(F&& step) {
    running_ = true;
    reached_ = 0;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i <= count; ++i) {
        const std::uint64_t next = i < count ? entries_[i].order : ~std::uint64_t{0};
        while (Component* c = nextJoining(next)) step(*c);
        if (i == count) break;
        reached_ = next;
        if (Component* c = entries_[i].component) step(*c);
    }
    running_ = false;
    close();
}

}  // namespace dj
