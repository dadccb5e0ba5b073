/*
 * Keeps a separate listener list for each event type, picked by the enumerator's value.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

int EventTrigger::AddListener(EventTriggerType type,
                              std::function<void(PointerEventData&)> listener) {
    // The id comes from this type's own list, so it must be given back to RemoveListener together
    // with the same type.
    return events_[static_cast<int>(type)].AddListener(std::move(listener));
}

void EventTrigger::RemoveListener(EventTriggerType type, int id) {
    events_[static_cast<int>(type)].RemoveListener(id);
}

void EventTrigger::RemoveAllListeners() {
    for (auto& e : events_) e.RemoveAllListeners();
}

int EventTrigger::listenerCount(EventTriggerType type) const {
    return events_[static_cast<int>(type)].listenerCount();
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& data) {
    events_[static_cast<int>(type)].Invoke(data);
}

}  // namespace engine
