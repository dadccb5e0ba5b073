#pragma once

#include "core/Param2Point.h"
#include "engine/core/Behaviour.h"

// Decor that turns about its vertical axis to face the main camera (a tree card, a sign).
class BillBoardY : public engine::Behaviour {
public:
    float OffsetY = 0.0f;  // degrees added to the facing yaw
    Param2Point param;

    void Update() override;
};
