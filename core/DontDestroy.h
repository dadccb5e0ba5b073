#pragma once

#include "engine/core/Behaviour.h"

// Keeps its object (a root object) alive across scene loads.
class DontDestroy : public engine::Behaviour {
public:
    void Awake() override;
};
