/*
 * Hooks the mask into its object's RectTransform, adding one if needed.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Awake() {
    RectTransform::Of(gameObject())->SetMask(this);
}

}  // namespace engine
