/*
 * Spins three parts of a menu helicopter at a rate that does not depend on the frame rate. Start
 * records each part's resting angles, and Update replaces one axis of them with a running angle.
 */
#include "garage/RotateHeliMenu.h"

#include "engine/core/Time.h"

void RotateHeliMenu::Start() {
    if (transform1) start1_ = transform1->localEulerAngles();
    if (transform2) start2_ = transform2->localEulerAngles();
    if (transform3) start3_ = transform3->localEulerAngles();
}

// Wrapped once past a full turn, so the angle stays small whatever the frame time.
float RotateHeliMenu::Advance(float angle, float degrees) {
    angle += degrees;
    if (angle > 360.0f) angle -= 360.0f;
    return angle;
}

void RotateHeliMenu::Update() {
    const float dt = engine::Time::deltaTime();
    // Speed times coefficient is in degrees per second. This one angle turns both transform1 and
    // transform3, so they stay in step.
    angle1_ = Advance(angle1_, RotarSpeed1 * CoefPale1 * dt);
    angle2_ = Advance(angle2_, RotarSpeed2 * CoefPale2 * dt);
    if (transform1) transform1->SetLocalEulerAngles({start1_.x, angle1_, start1_.z});
    if (transform3) transform3->SetLocalEulerAngles({start3_.x, angle1_, start3_.z});
    // This part turns about z instead of y, and the minus sign reverses its direction.
    if (transform2) transform2->SetLocalEulerAngles({start2_.x, start2_.y, -angle2_});
}
