#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// Calls scheduled by name after a delay of scaled time, fired in time order (ties in the order
// they were scheduled). A call whose owner has been destroyed is dropped.
class InvokeScheduler {
public:
    void Schedule(Behaviour* owner, std::string name, double due, float repeatRate,
                  std::function<void()> call);
    void Cancel(const Behaviour* owner);
    void Cancel(const Behaviour* owner, std::string_view name);
    bool IsScheduled(const Behaviour* owner) const;
    bool IsScheduled(const Behaviour* owner, std::string_view name) const;
    void RunDue(double now);
    std::size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        Ref<Behaviour> owner;
        bool owned = false;
        std::string name;
        float repeatRate = 0.0f;
        std::function<void()> call;
    };
    using Key = std::pair<double, std::uint64_t>;

    std::map<Key, Entry> entries_;
    std::uint64_t sequence_ = 0;
    const Behaviour* runningOwner_ = nullptr;
    std::string runningName_;
    bool runningCancelled_ = false;
};

}  // namespace engine
