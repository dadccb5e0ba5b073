/*
 * Static entry points for 2D queries and settings, with no state in the class itself. Layer masks
 * hold one bit per layer, and a query considers a collider when the bit of its layer is set.
 */
#pragma once

#include <limits>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Collider2D;

// Scene queries and settings of the current runtime's 2D physics.
class Physics2D {
public:
    // Bit 2 is cleared, so a raycast without an explicit mask passes through layer 2, while
    // overlap queries include it.
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr int AllLayers = ~0;

    // An infinite distance is accepted; the module cuts it to 1e6.
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& center, float radius,
                                                     int layerMask = AllLayers);
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = AllLayers);

    static Vector2 gravity();
    static void SetGravity(const Vector2& gravity);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Whether queries report triggers (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
