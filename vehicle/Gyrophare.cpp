#include "vehicle/Gyrophare.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

using engine::Mathf::PI;

std::array<engine::LensFlare*, 6> Gyrophare::Flares() const {
    return {red.get(), white.get(), blue.get(), red2.get(), white2.get(), blue2.get()};
}

// A bar starts as its scene data says, lit or dark.
void Gyrophare::Awake() { SetActive(isActive); }

void Gyrophare::SetActive(bool yes) {
    isActive = yes;
    SetEnabled(yes);
    for (engine::LensFlare* flare : Flares()) {
        if (flare) flare->SetEnabled(yes);
    }
    if (!yes) {
        Light(redLamp.get(), engine::Color::red(), 0.0f);
        Light(whiteLamp.get(), engine::Color::white(), 0.0f);
        Light(blueLamp.get(), engine::Color::blue(), 0.0f);
    }
}

float Gyrophare::RedBrightness() const {
    const float h = MaxBright / 2.0f;
    return h + h * std::sin(time);
}

float Gyrophare::WhiteBrightness() const {
    const float h = MaxBright / 2.0f;
    return h + h * std::sin(time + PI / 2.0f);
}

float Gyrophare::BlueBrightness() const {
    const float h = MaxBright / 2.0f;
    return h + h * std::sin(time + PI);
}

void Gyrophare::Update() {
    time += engine::Time::deltaTime() * pulseRate;
    // Kept within one turn, so the phase keeps its precision over a long patrol.
    time = std::fmod(time, 2.0f * PI);
    const float r = RedBrightness(), w = WhiteBrightness(), b = BlueBrightness();
    for (engine::LensFlare* flare : {red.get(), red2.get()}) {
        if (flare) flare->SetBrightness(r);
    }
    for (engine::LensFlare* flare : {white.get(), white2.get()}) {
        if (flare) flare->SetBrightness(w);
    }
    for (engine::LensFlare* flare : {blue.get(), blue2.get()}) {
        if (flare) flare->SetBrightness(b);
    }
    Light(redLamp.get(), engine::Color::red(), r);
    Light(whiteLamp.get(), engine::Color::white(), w);
    Light(blueLamp.get(), engine::Color::blue(), b);
}

void Gyrophare::Light(engine::Renderer* lamp, const engine::Color& colour, float brightness) {
    if (!lamp || MaxBright <= 0.0f) return;
    const float glow = brightness / MaxBright;
    lamp->material()->SetColor("_EmissionColor", engine::Color(colour.r * glow, colour.g * glow, colour.b * glow, 1.0f));
}
