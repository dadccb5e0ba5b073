#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The menu's turntable: turns the selected one of its three cars about the vertical axis.
class RotateYMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> Car1, Car2, Car3;
    float rotationSpeedInit = 30.0f;  // degrees per second

    void Awake() override;
    void Update() override;
    // 0, 1 or 2 select Car1, Car2 or Car3; other values change nothing.
    void SetCarActive(int i);

private:
    engine::Ref<engine::Transform> selected_;
};
