#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

// The rotors of the helicopter in the menu's decor: each keeps its start angles except the one
// it spins about. The tail rotor (transform3) is optional.
class RotateHeliMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> transform1, transform2, transform3;
    float RotarSpeed1 = 200.0f, CoefPale1 = 1.0f;  // main rotor, about y
    float RotarSpeed2 = 300.0f, CoefPale2 = 1.0f;  // tail rotor, about -z

    void Start() override;
    void Update() override;

private:
    static float Advance(float angle, float degrees);

    engine::Vector3 start1_, start2_, start3_;
    float angle1_ = 0.0f, angle2_ = 0.0f;
};
