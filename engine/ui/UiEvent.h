#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners a widget calls (a button's onClick, a toggle's onValueChanged). Listeners
// added or removed while it is being invoked take effect from the next invocation.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = listeners_;
        for (const Entry& e : snapshot) e.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace engine
