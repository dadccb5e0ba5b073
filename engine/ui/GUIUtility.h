#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Helpers that change GUI::matrix for what is drawn after them.
class GUIUtility {
public:
    // Turns later GUI drawing by `angleDeg` clockwise on screen about `pivot` (screen pixels,
    // top-left origin).
    static void RotateAroundPivot(float angleDeg, Vector2 pivot);
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
};

}  // namespace engine
