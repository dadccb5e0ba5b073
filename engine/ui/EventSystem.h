#pragma once

#include <map>
#include <span>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
struct PointerEventData;

// Routes pointers to canvas widgets: each press goes to the topmost raycast target under it
// (higher canvas sort order first, then later in the hierarchy) and from there up to the first
// object that handles it. Positions are screen pixels, bottom-left origin. The UI module feeds it
// the frame's touches; tests and the autoplay driver may call the pointer operations directly.
class EventSystem {
public:
    // Movement in pixels before a press on a draggable widget becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    // The finger left without a release (the system took it): the press ends without a click.
    void PointerCancel(int pointerId);
    // Down, then up at the same place: one tap.
    void Tap(int pointerId, Vector2 position);
    void ProcessTouches(std::span<const Touch> touches);
    // Forgets every pointer without sending anything (a new scene).
    void Reset() { pointers_.clear(); }

    // The object of the topmost raycast-target widget at `position`, or null.
    GameObject* RaycastObject(Vector2 position) const;
    // The object that took pointer `pointerId`'s press, while it is held.
    GameObject* pressedObject(int pointerId) const;
    bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) > 0; }

private:
    struct Pointer {
        Vector2 pressPosition;
        Vector2 position;
        Ref<GameObject> press;
        Ref<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = true;
    };

    PointerEventData MakeData(int id, const Pointer& p, GameObject* over) const;
    void Release(int pointerId, Vector2 position, bool cancelled);

    std::map<int, Pointer> pointers_;
};

}  // namespace engine
