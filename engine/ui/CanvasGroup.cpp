/*
 * Hands the group to its object's RectTransform when the component awakes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
    RectTransform::Of(gameObject())->SetGroup(this);
}

}  // namespace engine
