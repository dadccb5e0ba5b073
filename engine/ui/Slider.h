#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

// A value between minValue and maxValue, set by pressing or dragging along the slider. The fill
// and handle rectangles, when given, are anchored to show the value.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (rounded with wholeNumbers); reports when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // A range given backwards is swapped, so the slider never divides by a negative span.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float Constrained(float v) const;
    void Set(float v, bool notify);
    void UpdateFromPointer(Vector2 screen);
    void UpdateVisuals();
    bool horizontal() const;
    bool reversed() const;

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    float value_ = 0.0f;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine
