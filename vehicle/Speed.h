#pragma once

#include "engine/core/Behaviour.h"

// A debug read-out of the car's forward speed in m/s, top left of the screen.
class Speed : public engine::Behaviour {
public:
    void OnGUI() override;
};
