/*
 * Scrolls a content widget by changing its anchored position. A drag delta is turned from screen
 * pixels into the units of the content's parent and applied; Clamp then compares the screen boxes
 * of viewport and content and pushes back any overshoot. SetContent clamps too, so new content is
 * brought into bounds at once.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How far [lo, hi] must move to sit inside [viewLo, viewHi], or to start at viewHi (top) or
// viewLo (left) when it is the shorter one.
float Correction(float lo, float hi, float viewLo, float viewHi, bool alignHigh) {
    if (hi - lo <= viewHi - viewLo) return alignHigh ? viewHi - hi : viewLo - lo;
    // For a view of 0 to 100, content at 20 to 320 moves by -20, and content at -250 to 50 moves
    // by 50.
    if (lo > viewLo) return viewLo - lo;
    if (hi < viewHi) return viewHi - hi;
    return 0.0f;
}

}  // namespace

void ScrollRect::Awake() {
    RectTransform::Of(gameObject());
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    if (content) Clamp();
}

void ScrollRect::ScrollBy(Vector2 screenDelta) {
    RectTransform* content = content_.get();
    if (!content) return;
    if (!horizontal) screenDelta.x = 0.0f;
    if (!vertical) screenDelta.y = 0.0f;
    const RectTransform* parent = content->parent();
    // Under a canvas scale of 2, a drag of 10 pixels becomes 5 units.
    const Affine2D toParent = parent ? parent->localToScreen().inverse() : Affine2D{};
    content->SetAnchoredPosition(content->anchoredPosition() + toParent.ApplyVector(screenDelta));
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* content = content_.get();
    if (!content) return;
    const Rect view = RectTransform::Of(gameObject())->screenRect();
    const Rect box = content->screenRect();
    Vector2 fix;
    if (horizontal) fix.x = Correction(box.xMin(), box.xMax(), view.xMin(), view.xMax(), false);
    // With y pointing up, a list starts at its top, hence the high alignment.
    if (vertical) fix.y = Correction(box.yMin(), box.yMax(), view.yMin(), view.yMax(), true);
    if (fix == Vector2{}) return;
    const RectTransform* parent = content->parent();
    const Affine2D toParent = parent ? parent->localToScreen().inverse() : Affine2D{};
    content->SetAnchoredPosition(content->anchoredPosition() + toParent.ApplyVector(fix));
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (isActiveAndEnabled()) ScrollBy(data.delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {}

}  // namespace engine
