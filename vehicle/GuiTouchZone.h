#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"

// What the on-screen pads have in common: the UI image the layout places, the rectangle a
// finger must go down in, and which finger holds the pad. Touch positions and `touchZone` are
// screen pixels with the origin at the bottom left. A pad follows one finger at a time, from its
// press to its release; `status` holds one of Config's touch phases (0 = not held).
class GuiTouchZone : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    bool isActive = false;
    engine::Rect touchZone;
    int status = 0;
    int lastFingerId = -1;

    // The layout manager calls this each time it has placed the widget.
    virtual void StartMe();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

protected:
    virtual void OnPress(engine::Vector2) {}
    virtual void OnDrag(engine::Vector2 /*position*/, engine::Vector2 /*delta*/) {}
    // `inside`: the finger lifted inside the zone (a tap on a button).
    virtual void OnRelease(bool /*inside*/) {}
    // The image's rectangle in screen pixels, or an empty one without an image.
    engine::Rect PlacedRect() const;

private:
    void FollowFinger();
    void CatchFinger();
    void Let(int phase, bool inside);
};
