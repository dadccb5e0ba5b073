#pragma once

#include "engine/core/Behaviour.h"

// Per-layer draw distances of the city camera: small scenery (layer 13) goes first, large
// buildings (layer 15) last; every other layer draws to the far plane.
class CameraCulling : public engine::Behaviour {
public:
    static constexpr float smallDistance = 100.0f;   // m, layer 13
    static constexpr float mediumDistance = 200.0f;  // m, layer 14
    static constexpr float largeDistance = 400.0f;   // m, layer 15

    void Start() override;
};
