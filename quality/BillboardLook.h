#pragma once

#include "engine/core/Behaviour.h"

// Decor that stays parallel to the screen.
class BillboardLook : public engine::Behaviour {
public:
    void Update() override;
};
