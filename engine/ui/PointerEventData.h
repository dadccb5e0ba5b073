#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class GameObject;

// One pointer (a finger, or the mouse as finger 0) as a widget's handler sees it. Positions are
// screen pixels with the origin at the bottom left, like touches.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // The object under the pointer (the topmost raycast target), or null.
    GameObject* pointerCurrentRaycast = nullptr;
    // The object that took the press, or null.
    GameObject* pointerPress = nullptr;
    bool dragging = false;
};

}  // namespace engine
