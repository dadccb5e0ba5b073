/*
 * Turns a finger's motion around the wheel into an angle, and that angle into the shared
 * steer-left and steer-right flags. The base class tracks the finger and calls the press, drag and
 * release hooks here. StartMe has to run first, since it sets the centre that angles are measured
 * from and the texture that OnGUI draws.
 */
#include "vehicle/GuiSteerWheel.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIUtility.h"
#include "engine/ui/Sprite.h"
#include "vehicle/ControllerManager.h"

using engine::Mathf::Approximately;

void GuiSteerWheel::Awake() {
    GuiTouchZone::Awake();
    colorAlpha = engine::Color(1.0f, 1.0f, 1.0f, 220.0f / 255.0f);
}

void GuiSteerWheel::StartMe() {
    GuiTouchZone::StartMe();
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const engine::Rect& zone = touchZone;
    // Flips y to the top-left origin: on a screen 1000 pixels high, a zone at y 100 and 200 high
    // has its centre at 800.
    wheelCenter = {zone.x + zone.width / 2, screenHeight - zone.y - zone.height / 2};
    wheelPosition =
        engine::Rect(zone.x, screenHeight - zone.y - zone.height, zone.width, zone.height);
    wheelAngle = 0.0f;
    if (image) {
        if (image->sprite()) wheelTexture = image->sprite()->sharedTexture();
        image->SetEnabled(false);
    }
}

void GuiSteerWheel::Update() {
    GuiTouchZone::Update();
    if (status == 0 && !Approximately(wheelAngle, 0.0f)) ReturnToCentre(engine::Time::deltaTime());
}

void GuiSteerWheel::ReturnToCentre(float dt) {
    wheelAngle = engine::Mathf::MoveTowards(wheelAngle, 0.0f, wheelFreeSpeed * dt);
}

void GuiSteerWheel::OnGUI() {
    if (!wheelTexture) return;
    // Matrix and colour are shared with whatever else is drawn in this pass, so both are put back
    // afterwards.
    const engine::Matrix4x4 saved = engine::GUI::matrix;
    const engine::Color savedColor = engine::GUI::color;
    engine::GUIUtility::RotateAroundPivot(wheelAngle, wheelCenter);
    engine::GUI::color = colorAlpha;
    engine::GUI::DrawTexture(wheelPosition, wheelTexture.get());
    engine::GUI::matrix = saved;
    engine::GUI::color = savedColor;
}

float GuiSteerWheel::AngleOf(engine::Vector2 position) const {
    // The centre is kept top-left; touches come bottom-left.
    const float screenHeight = static_cast<float>(engine::Screen::height());
    const float dx = position.x - wheelCenter.x;
    const float dy = position.y - (screenHeight - wheelCenter.y);
    return std::atan2(dy, dx) * engine::Mathf::Rad2Deg;
}

void GuiSteerWheel::OnPress(engine::Vector2 position) {
    grabAngle_ = AngleOf(position);
}

void GuiSteerWheel::OnDrag(engine::Vector2 position, engine::Vector2) {
    const float now = AngleOf(position);
    // Counter-clockwise finger motion turns the wheel left (negative).
    wheelAngle = engine::Mathf::Clamp(wheelAngle + engine::Mathf::DeltaAngle(now, grabAngle_),
                                      -maximumAngle, maximumAngle);
    // Moves on even when the clamp stops the wheel, so turning back takes effect at once.
    grabAngle_ = now;
    Steer(wheelAngle > steerAngle ? 1 : (wheelAngle < -steerAngle ? -1 : 0));
}

void GuiSteerWheel::OnRelease(bool) {
    // Steering ends here, while the wheel itself may still be swinging back.
    Steer(0);
}

void GuiSteerWheel::Steer(int side) {
    if (side == steering_) return;
    ControllerManager* manager = ControllerManager::Instance();
    if (manager) {
        // The old side is let go before the new one is pressed, and an unchanged side never gets
        // this far.
        if (steering_ < 0) manager->LeftTurnButtonUp();
        if (steering_ > 0) manager->RightTurnButtonUp();
        if (side < 0) manager->LeftTurnButtonDown();
        if (side > 0) manager->RightTurnButtonDown();
    }
    steering_ = side;
}
