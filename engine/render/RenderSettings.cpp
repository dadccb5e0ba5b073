/*
 * Stores the scene's light, fog and sky values and works out how much of a surface's colour
 * survives the fog. The static members and Reset take their values from one table, so a fresh
 * start and a reset look alike. FogFactor reads the members at each call, so a change counts from
 * the next call on.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Cubemap.h"

namespace engine {

namespace {

// A setting added here also needs its static member and a line in Reset. Fog on or off and the
// skybox are set directly in both places.
struct Defaults {
    Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color skyZenithColor{0.25f, 0.45f, 0.80f, 1.0f};
    Color skyHorizonColor{0.75f, 0.84f, 0.93f, 1.0f};
    Color skyGroundColor{0.35f, 0.33f, 0.30f, 1.0f};
};
constexpr Defaults kDefaults;

}  // namespace

Color RenderSettings::ambientLight = kDefaults.ambientLight;
bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = kDefaults.fogMode;
Color RenderSettings::fogColor = kDefaults.fogColor;
float RenderSettings::fogDensity = kDefaults.fogDensity;
float RenderSettings::fogStartDistance = kDefaults.fogStartDistance;
float RenderSettings::fogEndDistance = kDefaults.fogEndDistance;
Color RenderSettings::skyZenithColor = kDefaults.skyZenithColor;
Color RenderSettings::skyHorizonColor = kDefaults.skyHorizonColor;
Color RenderSettings::skyGroundColor = kDefaults.skyGroundColor;
std::shared_ptr<Cubemap> RenderSettings::skybox;

float RenderSettings::FogFactor(float distance) {
    if (!fog) return 1.0f;
    // A negative distance would push the plain exponential above 1.
    distance = std::max(distance, 0.0f);
    switch (fogMode) {
        case FogMode::Linear: {
            const float span = fogEndDistance - fogStartDistance;
            // With no span to divide by, fog becomes a hard edge at the end distance.
            if (span <= 0.0f) return distance >= fogEndDistance ? 0.0f : 1.0f;
            // With the default 0 and 300, a distance of 75 leaves 0.75.
            return std::clamp((fogEndDistance - distance) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential:
            return std::exp(-fogDensity * distance);
        case FogMode::ExponentialSquared: {
            const float x = fogDensity * distance;
            // With density 0.01, a distance of 50 gives x = 0.5 and leaves about 0.78; 100 leaves
            // about 0.37.
            return std::exp(-x * x);
        }
    }
    return 1.0f;
}

void RenderSettings::Reset() {
    ambientLight = kDefaults.ambientLight;
    fog = false;
    fogMode = kDefaults.fogMode;
    fogColor = kDefaults.fogColor;
    fogDensity = kDefaults.fogDensity;
    fogStartDistance = kDefaults.fogStartDistance;
    fogEndDistance = kDefaults.fogEndDistance;
    skyZenithColor = kDefaults.skyZenithColor;
    skyHorizonColor = kDefaults.skyHorizonColor;
    skyGroundColor = kDefaults.skyGroundColor;
    skybox.reset();
}

}  // namespace engine
