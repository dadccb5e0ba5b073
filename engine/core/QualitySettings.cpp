/*
 * Stores the current quality level and passes each change to the subscribed listeners, in order of
 * subscription.
 */
#include "engine/core/QualitySettings.h"

#include <map>

namespace engine {

namespace {

std::map<int, std::function<void(int, bool)>>& Listeners() {
    static std::map<int, std::function<void(int, bool)>> listeners;
    return listeners;
}

}  // namespace

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    level_ = level;
    // Works on a copy, so a listener can subscribe or unsubscribe during the loop without
    // invalidating it.
    auto listeners = Listeners();
    for (const auto& [id, listener] : listeners) listener(level, applyExpensiveChanges);
}

int QualitySettings::Subscribe(std::function<void(int, bool)> listener) {
    static int nextId = 0;
    Listeners()[++nextId] = std::move(listener);
    return nextId;
}

void QualitySettings::Unsubscribe(int id) { Listeners().erase(id); }

}  // namespace engine
