#pragma once

#include <functional>
#include <vector>

namespace dj::ui {

// A list of handlers called in the order they were added. A handler added or
// removed while the event runs takes effect from the next invocation.
template <class... Args>
class UiEvent {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for removeListener.
    int addListener(Handler handler) {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void removeListener(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    void invoke(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry.handler(args...);
    }

  private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int lastId_ = 0;
};

}  // namespace dj::ui
