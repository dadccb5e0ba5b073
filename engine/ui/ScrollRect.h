#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A list that a finger drags inside this widget's rectangle (the viewport; add a RectMask2D to
// clip it). The content stops at its edges: it never leaves a gap at the viewport's start, and
// a content shorter than the viewport stays at the start. Buttons in the list still click on a
// tap; a drag past the event system's threshold scrolls instead.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    bool horizontal = false;
    bool vertical = true;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content);
    // Moves the content by a screen-pixel delta, then keeps it inside its bounds.
    void ScrollBy(Vector2 screenDelta);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void Awake() override;

private:
    void Clamp();

    Ref<RectTransform> content_;
};

}  // namespace engine
