#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// The graphics preset of the city ("Fps"): turns the player's choice (Config::Quality, -1 low,
// 0 normal, 1 high) into settings. For now the camera's view distance and the activation
// distance of culled scenery; terrain, glass and traffic settings come with the culling.
class ManageQuality : public engine::Behaviour {
public:
    // Low, normal, high.
    engine::Vector3 CameraDistance_C{500.0f, 800.0f, 1300.0f};  // m, far clipping distance
    engine::Vector3 ObjectDistance_C{500.0f, 500.0f, 550.0f};   // m

    float CameraDistance = 0.0f;
    float ObjectDistance = 0.0f;

    void Start() override;

    // `i` is the level: 0 low, 0.5 normal, 1 high.
    void SetQuality(float i);
    // The level of a preset: -1 -> 0, 0 -> 0.5, 1 -> 1.
    static float LevelOf(int quality);
};
