#pragma once

#include "engine/core/Behaviour.h"

// What a suspect car needs of the running arrest mission: every contact callback with the
// player adds damage. The arrest mission derives from this, so the traffic never depends on
// the mission code.
class ArrestMissionBase : public engine::Behaviour {
public:
    virtual void SetCarDamage() = 0;
};
