#pragma once

#include "engine/core/Behaviour.h"

// Removes a one-shot effect object a while after it first becomes active.
class DestroyObject : public engine::Behaviour {
public:
    float destroyTime = 1.0f;

    void Start() override;
};
