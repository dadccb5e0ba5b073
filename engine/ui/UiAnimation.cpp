/*
 * Drives one property of a widget, its scale, alpha or anchored position, from elapsed time.
 * OnEnable records the resting values and shows the starting pose, Update advances the clock and
 * passes progress() to Apply, and OnDisable puts the animated property back. Alpha goes to a
 * CanvasGroup when the object has one, otherwise to its graphics.
 */
#include "engine/ui/UiAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float UiAnimation::progress() const {
    // A zero, negative or NaN duration counts as finished, which also avoids the division.
    if (!(duration > 0.0f)) return 1.0f;
    const float legs = elapsed_ / duration;
    switch (loop) {
        case Loop::Once:
            return Mathf::Clamp01(legs);
        case Loop::Restart:
            return legs - std::floor(legs);
        case Loop::PingPong: {
            // The second leg runs backwards: 1.25 legs give 0.75.
            const float phase = Mathf::Repeat(legs, 2.0f);
            return phase <= 1.0f ? phase : 2.0f - phase;
        }
    }
    return 0.0f;
}

float UiAnimation::CurrentAlpha() const {
    if (const auto* group = GetComponent<CanvasGroup>()) return group->alpha;
    const auto* g = GetComponent<Graphic>();
    return g ? g->color().a : 1.0f;
}

void UiAnimation::SetAlpha(float alpha) {
    if (auto* group = GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
        return;
    }
    for (Graphic* g : gameObject()->GetComponents<Graphic>()) g->SetAlpha(alpha);
}

void UiAnimation::OnEnable() {
    elapsed_ = 0.0f;
    restScale_ = transform()->localScale();
    restPosition_ = RectTransform::Of(gameObject())->anchoredPosition();
    restAlpha_ = CurrentAlpha();
    // Must follow the reads above, since it overwrites the values they record.
    Apply(0.0f);
}

void UiAnimation::OnDisable() {
    if (property == Property::Scale) transform()->SetLocalScale(restScale_);
    if (property == Property::Position)
        RectTransform::Of(gameObject())->SetAnchoredPosition(restPosition_);
    if (property == Property::Alpha) SetAlpha(restAlpha_);
}

void UiAnimation::Update() {
    elapsed_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Apply(progress());
}

void UiAnimation::Apply(float t) {
    // Eases both ends while keeping 0, 0.5 and 1 in place; 0.25 becomes about 0.16.
    if (smooth) t = t * t * (3.0f - 2.0f * t);
    // Scale takes the result as it is, alpha uses only x, and position adds it to the resting
    // place.
    const Vector2 v = from + (to - from) * t;
    switch (property) {
        case Property::Scale:
            transform()->SetLocalScale({v.x, v.y, restScale_.z});
            break;
        case Property::Alpha:
            SetAlpha(v.x);
            break;
        case Property::Position:
            RectTransform::Of(gameObject())->SetAnchoredPosition(restPosition_ + v);
            break;
    }
}

}  // namespace engine
