#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Renderer.h"

// One light bar: red, white and blue lamps pulsing a quarter and a half cycle apart (a period
// of about 0.42 s), each a lens flare and, when the bar has them, a glowing lamp material.
// Every part is optional.
class Gyrophare : public engine::Behaviour {
public:
    static constexpr float pulseRate = 15.0f;  // radians of phase per second

    // A dark lamp keeps this share of its colour.
    static constexpr float darkLamp = 0.25f;

    engine::Ref<engine::LensFlare> blue, red, white, blue2, red2, white2;
    // Lamps whose material ("_Color" and "_EmissionColor") glows with the flares of its colour.
    std::vector<engine::Ref<engine::Renderer>> redLamps, whiteLamps, blueLamps;
    float MaxBright = 6.0f;
    bool isActive = false;
    float time = 0.0f;  // phase, radians

    // Switches the flashing and every present flare and lamp.
    void SetActive(bool yes);

    void Awake() override;
    void Update() override;

    // Flare brightness of each colour at the current phase: 0..MaxBright.
    float RedBrightness() const;
    float WhiteBrightness() const;
    float BlueBrightness() const;

private:
    void Light(const std::vector<engine::Ref<engine::Renderer>>& lamps, const engine::Color& colour,
               float brightness);
    std::array<engine::LensFlare*, 6> Flares() const;
};
