#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Pointer callbacks a component can implement next to its base class (a Behaviour, a widget).
// The event system hands an event to the first object, from the widget hit upwards through its
// parents, that has an enabled component implementing the matching interface.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

// Sent to the object that took the press when that pointer lifts or is cancelled, wherever it
// is then, and even if the object was hidden in the meantime: a hold button must always learn
// that it was let go.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// A press and release over the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
