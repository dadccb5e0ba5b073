/*
 * Follows one finger from press to release and reports it through the OnPress, OnDrag and
 * OnRelease hooks. Each frame Update either looks for a new finger or follows the held one, and
 * lastFingerId, -1 for none, decides which. No finger is caught until StartMe has set the zone and
 * made the pad active.
 */
#include "vehicle/GuiTouchZone.h"

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

using engine::Input;
using engine::TouchPhase;

void GuiTouchZone::Awake() {
    if (!image) image = GetComponent<engine::Image>();
}

void GuiTouchZone::StartMe() {
    isActive = true;
    touchZone = PlacedRect();
}

engine::Rect GuiTouchZone::PlacedRect() const {
    const engine::RectTransform* rect = engine::RectTransform::Find(gameObject());
    return rect ? rect->screenRect() : engine::Rect();
}

void GuiTouchZone::Update() {
    // A release is visible for one frame; then the pad is free again.
    if (status >= Config::touchUpIn) {
        status = Config::touchNone;
        lastFingerId = -1;
    }
    if (!isActive) return;
    if (lastFingerId < 0) {
        CatchFinger();
    } else {
        FollowFinger();
    }
}

void GuiTouchZone::CatchFinger() {
    for (const engine::Touch& touch : Input::touches()) {
        // Only a touch that begins inside the zone counts; a finger sliding in from elsewhere is
        // ignored.
        if (touch.phase != TouchPhase::Began || !touchZone.Contains(touch.position)) continue;
        lastFingerId = touch.fingerId;
        status = Config::touchDown;
        OnPress(touch.position);
        return;
    }
}

void GuiTouchZone::FollowFinger() {
    for (const engine::Touch& touch : Input::touches()) {
        if (touch.fingerId != lastFingerId) continue;
        switch (touch.phase) {
            case TouchPhase::Began:
            case TouchPhase::Stationary:
                return;
            case TouchPhase::Moved:
                // The zone is not tested here, so a finger that slides out keeps its hold on the
                // pad.
                status = Config::touchMove;
                OnDrag(touch.position, touch.deltaPosition);
                return;
            case TouchPhase::Ended: {
                const bool inside = touchZone.Contains(touch.position);
                Let(inside ? Config::touchUpIn : Config::touchUpOut, inside);
                return;
            }
            case TouchPhase::Canceled:
                Let(Config::touchUp, false);
                return;
        }
    }
    // The finger went without a release we saw.
    Let(Config::touchUp, false);
}

void GuiTouchZone::Let(int phase, bool inside) {
    // The finger id stays set until the next Update, which clears it together with this phase.
    status = phase;
    OnRelease(inside);
}

// A pad hidden under a finger (pause, a mode change) is let go, so nothing stays held.
void GuiTouchZone::OnDisable() {
    // From touchUpIn upwards OnRelease has already run for this finger, so it is not called a
    // second time.
    if (lastFingerId >= 0 && status < Config::touchUpIn) OnRelease(false);
    status = Config::touchNone;
    lastFingerId = -1;
}
