#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// The garage camera's orbit about the car and its moves between views. Angles are degrees
// (pitch, yaw, roll); the view-change angle `countViewMove` runs from 0 to pi.
class GarageOrbit {
public:
    static constexpr float DistanceDefault = 5.6f;
    static constexpr float AngleDefault = 15.0f;
    static constexpr float minPitch = -10.0f;
    static constexpr float maxPitchCarView = 15.0f;
    static constexpr float maxPitch = 36.0f;
    static constexpr float SpeedCamMove = 4.0f;  // per second
    static constexpr float autoTurn = 10.0f;     // degrees per second
    static constexpr float pi = 3.14159265f;
    // Views 0 and 4 end their move early and snap the last stretch.
    static constexpr float earlyEnd = 0.95f * pi;
    static constexpr engine::Vector3 Target{0.0f, 0.5f, 0.0f};
    static constexpr engine::Vector3 initialRotateView{0.0f, 205.0f, 0.0f};

    engine::Vector3 rotateView = initialRotateView;
    engine::Vector3 lastrotateView = initialRotateView;
    float distance = DistanceDefault;
    float countViewMove = pi;
    int lastSens = 1;  // the auto-turn follows the last drag's direction

    engine::Vector3 OrbitPosition() const;
    // A view change starts from where the camera is now.
    void BeginMove(const engine::Transform& camera);
    // The drag: `x` pitch, `y` yaw, in degrees.
    void RotateView(float x, float y, int view);
    // Views 0 and 4: on the orbit (auto-turning in view 0 unless `dragging`).
    void StepOrbit(engine::Transform& camera, int view, float dt, bool dragging);
    // Views 1 to 3: to `anchor`, looking at `look`. True in the frame the move ends.
    bool StepToAnchor(engine::Transform& camera, float dt, const engine::Vector3& anchor,
                      const engine::Vector3& look);

private:
    static float Ease(float u);
    void Place(engine::Transform& camera, const engine::Vector3& to,
               const engine::Quaternion& rotation, float s) const;

    engine::Vector3 startPosition_;
    engine::Quaternion startRotation_;
};
