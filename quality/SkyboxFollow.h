#pragma once

#include "engine/core/Behaviour.h"

// Keeps the sky's cube centred on the main camera, upright, after the camera has moved.
class SkyboxFollow : public engine::Behaviour {
public:
    void LateUpdate() override;
};
