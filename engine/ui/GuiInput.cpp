/*
 * Turns touches and injected taps into button clicks for the immediate-mode GUI. BeginFrame
 * applies touches to a shared pointer map, and BeginPass adds the queued taps as pointers that are
 * already released. ConsumeClick and IsHeld then test that map against a control. A released
 * pointer stays until the next BeginFrame, so the passes in between can still claim it.
 */
#include "engine/ui/GuiInput.h"

#include <cmath>

namespace engine {

void GuiInput::BeginFrame(std::span<const Touch> touches, float screenHeight) {
    std::erase_if(pointers_, [](const auto& entry) { return entry.second.released; });
    for (const Touch& t : touches) {
        // Flips y to a top-left origin: with a height of 720, a touch at y 700 becomes 20.
        const Vector2 p{t.position.x, screenHeight - t.position.y};
        if (t.phase == TouchPhase::Began) {
            pointers_[t.fingerId] = Pointer{p, p};
            continue;
        }
        auto it = pointers_.find(t.fingerId);
        // Without a recorded press, for example after Clear, the finger has no down point to test
        // and is ignored.
        if (it == pointers_.end()) continue;
        it->second.position = p;
        if (t.phase == TouchPhase::Ended) it->second.released = true;
        // Cancelled pointers are also marked released so that the next BeginFrame erases them.
        if (t.phase == TouchPhase::Canceled) it->second.released = it->second.cancelled = true;
    }
}

void GuiInput::InjectClick(Vector2 screenTopLeft) {
    injected_.push_back(screenTopLeft);
}

void GuiInput::BeginPass() {
    for (const Vector2& p : injected_) {
        Pointer pointer{p, p};
        pointer.released = true;
        // Injected taps use ids below every real finger's, so they never replace one.
        pointers_[nextInjectedId_--] = pointer;
    }
    injected_.clear();
}

void GuiInput::Clear() {
    pointers_.clear();
    injected_.clear();
}

bool GuiInput::Inside(const Affine2D& toScreen, const Rect& rect, Vector2 screen) {
    // A matrix that flattens the control has no usable inverse, so nothing can hit it.
    if (std::fabs(toScreen.determinant()) < 1e-12f) return false;
    const Vector2 local = toScreen.inverse().Apply(screen);
    // The far edges are excluded, so a point on the border of two adjoining controls hits just
    // one.
    return local.x >= rect.xMin() && local.x < rect.xMax() && local.y >= rect.yMin() &&
           local.y < rect.yMax();
}

bool GuiInput::ConsumeClick(const Affine2D& toScreen, const Rect& rect) {
    for (auto& [id, p] : pointers_) {
        if (!p.released || p.cancelled || p.consumed) continue;
        if (Inside(toScreen, rect, p.down) && Inside(toScreen, rect, p.position)) {
            p.consumed = true;
            return true;
        }
    }
    return false;
}

bool GuiInput::IsHeld(const Affine2D& toScreen, const Rect& rect) const {
    for (const auto& [id, p] : pointers_) {
        if (!p.released && Inside(toScreen, rect, p.down) && Inside(toScreen, rect, p.position))
            return true;
    }
    return false;
}

}  // namespace engine
