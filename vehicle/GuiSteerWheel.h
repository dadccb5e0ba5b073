#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "vehicle/GuiTouchZone.h"

// The drawn steering wheel ("SteerPad", wheel steering). A finger turns it about its centre up
// to `maximumAngle` either way; turned past `steerAngle` it holds the steer-left or steer-right
// flag, as the hold buttons do. Let go, it spins back to the centre at `wheelFreeSpeed`. The
// wheel is drawn in the immediate-mode pass (top-left origin), so its UI image is switched off.
class GuiSteerWheel : public GuiTouchZone {
public:
    float maximumAngle = 200.0f;    // degrees
    float wheelFreeSpeed = 800.0f;  // degrees per second
    float steerAngle = 25.0f;       // degrees either way before the wheel steers

    float wheelAngle = 0.0f;  // degrees, clockwise on screen
    std::shared_ptr<engine::Texture2D> wheelTexture;
    engine::Rect wheelPosition;   // GUI coordinates, top-left origin
    engine::Vector2 wheelCenter;  // GUI coordinates, top-left origin
    engine::Color colorAlpha = engine::Color::white();

    void StartMe() override;

    void Awake() override;
    void Update() override;
    void OnGUI() override;

protected:
    void OnPress(engine::Vector2 position) override;
    void OnDrag(engine::Vector2 position, engine::Vector2 delta) override;
    void OnRelease(bool inside) override;

private:
    // Bottom-left screen position to the angle about the centre, counter-clockwise degrees.
    float AngleOf(engine::Vector2 position) const;
    void ReturnToCentre(float dt);
    void Steer(int side);

    float grabAngle_ = 0.0f;
    int steering_ = 0;  // -1 left, 0 none, 1 right
};
