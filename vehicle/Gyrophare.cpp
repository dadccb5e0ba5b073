/*
 * Runs one light bar from a single phase angle. Update advances the phase, three functions turn it
 * into a brightness per colour, and the results go to that colour's lens flares and, through
 * Light, to its lamp materials. SetActive gates all this by enabling or disabling the behaviour
 * itself, so a dark bar keeps its phase and picks up from there when lit again.
 */
#include "vehicle/Gyrophare.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

using engine::Mathf::PI;

namespace {

const engine::Color redLight{1.0f, 0.08f, 0.05f};
const engine::Color whiteLight{1.0f, 1.0f, 1.0f};
const engine::Color blueLight{0.1f, 0.25f, 1.0f};

}  // namespace

// Entries are null for flares the bar does not have, so callers test each one.
std::array<engine::LensFlare*, 6> Gyrophare::Flares() const {
    return {red.get(), white.get(), blue.get(), red2.get(), white2.get(), blue2.get()};
}

// A bar starts as its scene data says, lit or dark.
void Gyrophare::Awake() {
    SetActive(isActive);
}

void Gyrophare::SetActive(bool yes) {
    isActive = yes;
    SetEnabled(yes);
    for (engine::LensFlare* flare : Flares()) {
        if (flare) flare->SetEnabled(yes);
    }
    // A disabled bar gets no more updates, so without this the lamps would stay frozen at their
    // last glow.
    if (!yes) {
        Light(redLamps, redLight, 0.0f);
        Light(whiteLamps, whiteLight, 0.0f);
        Light(blueLamps, blueLight, 0.0f);
    }
}

float Gyrophare::RedBrightness() const {
    const float h = MaxBright / 2.0f;
    // Half the range serves as both offset and swing, which keeps the sine within 0..MaxBright:
    // with MaxBright 6, phase 0 gives 3 and phase PI/2 gives 6.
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
    // The phase has already moved on, so the brightness functions stay current even when nothing
    // is drawn.
    if (!engine::Application::showsPictures()) return;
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
    Light(redLamps, redLight, r);
    Light(whiteLamps, whiteLight, w);
    Light(blueLamps, blueLight, b);
}

void Gyrophare::Light(const std::vector<engine::Ref<engine::Renderer>>& lamps,
                      const engine::Color& colour, float brightness) {
    // Turns brightness back into a 0..1 share, with no division when MaxBright is zero. Brightness
    // 3 of 6 gives glow 0.5 and shown 0.25 + 0.75 * 0.5 = 0.625.
    const float glow = MaxBright > 0.0f ? brightness / MaxBright : 0.0f;
    const float shown = darkLamp + (1.0f - darkLamp) * glow;
    for (const engine::Ref<engine::Renderer>& lamp : lamps) {
        if (!lamp) continue;
        engine::Material* material = lamp->material().get();
        material->SetColor(
            engine::Color(colour.r * shown, colour.g * shown, colour.b * shown, 1.0f));
        material->SetColor("_EmissionColor",
                           engine::Color(colour.r * glow, colour.g * glow, colour.b * glow, 1.0f));
    }
}
