#pragma once

#include "engine/core/Component.h"

// Scenery with a distance of its own: shown while within `DistanceMax` of the camera.
class DistanceObjectTrack : public engine::Component {
public:
    float DistanceMax = 800.0f;  // m
};
