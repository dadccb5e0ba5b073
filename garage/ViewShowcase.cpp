/*
 * Compares the garage's view with its own on each update; without a garage the children are
 * hidden.
 */
#include "garage/ViewShowcase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "garage/CamGarage.h"

void ViewShowcase::Update() {
    const bool shown = CamGarage::Instance && CamGarage::Instance->StepView == view;
    // The children are switched, not this object, whose own Update has to keep running.
    for (engine::Transform* child : transform()->children()) {
        if (child->gameObject()->activeSelf() != shown) child->gameObject()->SetActive(shown);
    }
}
