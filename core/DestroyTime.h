#pragma once

#include "engine/core/Behaviour.h"

// Removes its object a fixed time after it was created.
class DestroyTime : public engine::Behaviour {
public:
    float timeDestroy = 3.0f;

    void Awake() override;
};
