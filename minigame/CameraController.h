#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// The side-view camera rig: it follows the knight with a look-ahead, stays inside the stage's
// bounds and shakes on demand. The camera is a child of the rig; its local position carries the
// shake.
class CameraController : public engine::Behaviour {
public:
    static inline engine::Ref<CameraController> Instance;

    engine::Transform* camera = nullptr;
    engine::Ref<engine::Transform> follow_Target;
    float follow_Rate = 3.0f;
    float lookAhead_Offset = 0.0f;
    float max_LookAhead = 5.0f;
    float lookAhead_LerpRate = 3.0f;
    bool camera_Shake = true;
    float shake_Decay = 1.0f;
    float shake_Duration = 0.0f;
    float shake_Intensity = 0.0f;
    engine::Vector3 minBounds;
    engine::Vector3 maxBounds;
    engine::Vector3 minBounds_Offset{0.0f, -1.0f, 0.0f};
    engine::Vector3 origin_Pos;
    float lookAhead = 0.0f;

    void Awake() override;
    void FixedUpdate() override;

    void Shake(float duration, float intensity, bool forceIntensity);

private:
    void Follow(float dt);
    void RunShake(float dt);
};
