/*
 * Edits the layer table by clearing or setting a pair's bits in both layers' rows, so that a
 * lookup from either side gives the same answer.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

void LayerCollisionMatrix::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) {
        Debug::LogError("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) +
                        " and " + std::to_string(b));
        return;
    }
    if (ignore) {
        rows_[a] &= ~(1u << b);
        rows_[b] &= ~(1u << a);
    } else {
        rows_[a] |= 1u << b;
        rows_[b] |= 1u << a;
    }
}

bool LayerCollisionMatrix::GetIgnoreLayerCollision(int a, int b) const {
    // An out-of-range layer reads as not ignored, although Collides is false for it too.
    return Valid(a) && Valid(b) && !Collides(a, b);
}

}  // namespace engine
