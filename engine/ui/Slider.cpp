/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle. Changes of
 * value, range or rounding pass through Set, which constrains, stores, redraws and then notifies.
 * A pointer goes the other way, from screen point to fraction of the track to value. Reversed
 * directions flip the fraction on both paths.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Slider::horizontal() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

float Slider::Constrained(float v) const {
    // NaN and either infinity become the minimum; a stored NaN would never equal itself and would
    // count as a change on every call.
    if (!std::isfinite(v)) v = minValue_;
    v = Mathf::Clamp(v, minValue_, maxValue_);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Constrained(v);
    const bool changed = v != value_;
    value_ = v;
    // Redraws even when the value is unchanged, since a new range moves its fraction. The value is
    // stored before listeners run.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, n));
}

void Slider::SetRange(float minValue, float maxValue) {
    if (minValue > maxValue) std::swap(minValue, maxValue);
    minValue_ = minValue;
    maxValue_ = maxValue;
    // A value of 8 under a new range of 0 to 5 becomes 5 and notifies; one that still fits does
    // not.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    fillRect_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handleRect_ = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // A reversed fill grows from the far end: at 0.25 it covers 0.75 to 1 instead of 0 to
        // 0.25.
        if (reversed())
            set(lo, 1.0f - n);
        else
            set(hi, n);
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        const float at = reversed() ? 1.0f - n : n;
        set(lo, at);
        set(hi, at);
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateFromPointer(Vector2 screen) {
    // The fill's parent is the track the value runs along; without a fill, the slider itself.
    RectTransform* fill = fillRect_.get();
    // The fill cannot be the track, because its own size follows the value.
    RectTransform* track =
        fill && fill->parent() ? fill->parent() : RectTransform::Of(gameObject());
    const Rect r = track->rect();
    const Vector2 local = track->ScreenToLocal(screen);
    const float span = horizontal() ? r.width : r.height;
    // A track without length leaves the value alone and avoids a division by zero.
    if (span <= 0.0f) return;
    // On a track from -100 to 100, a local x of -50 gives 50 / 200 = 0.25.
    float n = horizontal() ? (local.x - r.xMin()) / span : (local.y - r.yMin()) / span;
    n = Mathf::Clamp01(n);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (CanAct()) UpdateFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (CanAct()) UpdateFromPointer(data.position);
}

}  // namespace engine
