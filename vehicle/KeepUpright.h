#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Holds an object at one world rotation whatever its parent does (a marker or a light over a
// car that rolls and pitches), set after every frame.
class KeepUpright : public engine::Behaviour {
public:
    engine::Vector3 KeepRot{0.0f, 180.0f, 90.0f};  // Euler degrees
    engine::Quaternion WantedRot = engine::Quaternion::identity();

    void Awake() override;
    void LateUpdate() override;
};
