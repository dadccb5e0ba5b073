#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Calls onClick when a pointer is pressed and released over it.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // A click from code (the autoplay driver): the same rules as a pointer's, no pointer needed.
    // False when the button is hidden or not interactable.
    bool Press();
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
