/*
 * Passes each pointer callback on this component to the listener list of the matching event type.
 * Because the component implements the press, click and drag interfaces itself, EventSystem's
 * upward search stops at its object even for events without listeners, and handlers further up do
 * not get them.
 */
#pragma once

#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// The values index events_, so a new enumerator needs a larger array there, and they must keep
// counting up from 0 without gaps.
enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// Pointer events of any widget handed to listeners set up by code: the hold buttons bind
// pointer-down and pointer-up to their press and release operations.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    int AddListener(EventTriggerType type, std::function<void(PointerEventData&)> listener);
    void RemoveListener(EventTriggerType type, int id);
    void RemoveAllListeners();
    int listenerCount(EventTriggerType type) const;

    void OnPointerDown(PointerEventData& data) override {
        Fire(EventTriggerType::PointerDown, data);
    }
    void OnPointerUp(PointerEventData& data) override { Fire(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override {
        Fire(EventTriggerType::PointerClick, data);
    }
    void OnBeginDrag(PointerEventData& data) override { Fire(EventTriggerType::BeginDrag, data); }
    void OnDrag(PointerEventData& data) override { Fire(EventTriggerType::Drag, data); }
    void OnEndDrag(PointerEventData& data) override { Fire(EventTriggerType::EndDrag, data); }

private:
    void Fire(EventTriggerType type, PointerEventData& data);
    // One list per enumerator, PointerDown at 0 to EndDrag at 5.
    std::array<UiEvent<PointerEventData&>, 6> events_;
};

}  // namespace engine
