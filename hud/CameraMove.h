#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "world/WorldLayers.h"

// The chase camera of the city: follows the "Player" car from behind and above, lags its heading
// and height, keeps a view offset the player can add to and that swings back behind the car,
// and pulls in before obstacles between car and camera. Runs in the physics step, so it moves
// in step with the car's body.
class CameraMove : public engine::Behaviour {
public:
    static constexpr float nearClip = 0.65f;  // m: the car's roof stays out of the near plane

    float DistanceDefault = 9.0f;  // m from the aim point
    float AngleDefault = 19.0f;    // degrees of elevation above the aim point
    float UpDefault = 3.0f;        // m of aim point above the car's origin
    float RightDefault = 0.0f;     // m of aim point along the car's right axis
    float minAngle = -22.0f;       // degrees: the lowest view pitch offset
    bool DynamicCam = true;
    // Shares of the gap closed per physics step (not per second).
    float rotationDamping = 0.13f;
    float heightDamping = 0.1f;
    float dezoom = 2.5f;     // m/s at which the camera eases back out after an obstacle
    float radiusCam = 0.6f;  // m
    int layerMask = city::WorldLayers::kCameraObstacleMask;
    bool isFollowPitch = false;

    engine::Ref<engine::Transform> target;
    float distance = 9.0f;
    float currentDistance = 9.0f;  // after obstacle handling
    engine::Vector3 backwardUp;
    engine::Vector3 rotateView;  // Euler degrees of the player's view offset
    engine::Vector3 velocity;    // smoothing state of rotateView
    bool isRetourAngleNormal = true;
    bool isRotation = true;
    float currentRotationAngle = 0.0f;  // lagged heading, degrees
    float currentHeight = 0.0f;         // lagged camera height, m
    engine::Vector3 targetPosition;
    engine::Vector3 direction;
    engine::Vector3 normalCam;
    engine::Vector3 newDirection;
    float distanceFromheli = 0.0f;
    engine::RaycastHit hit;
    int ModeAngle = 0;  // 0 is the chase view

    // Adds to the view offset; the chase view never looks up from below minAngle.
    void setRotate(const engine::Vector3& rotate);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // One chase step of `dt` seconds; FixedUpdate runs it unless the mission is lost.
    void ChaseStep(float dt);

private:
    bool FindTarget();
    void StartView();
    void ReturnView(float dt);
    engine::Vector3 ViewDirection() const;
    void Place(float dt);
    void PlaceAt(const engine::Vector3& position);
    void UpdateLag();

    bool missingTargetLogged_ = false;
};
