#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace engine {

class Cubemap;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide look: ambient light, fog and the sky drawn behind everything by cameras that clear
// to the skybox. Scenes set these when they load.
class RenderSettings {
public:
    static Color ambientLight;
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogDensity;        // exponential modes
    static float fogStartDistance;  // linear mode, metres
    static float fogEndDistance;
    // The sky: a gradient from the horizon up to the zenith and down to the ground colour, or a
    // cube map when one is set.
    static Color skyZenithColor;
    static Color skyHorizonColor;
    static Color skyGroundColor;
    static std::shared_ptr<Cubemap> skybox;

    // Fraction of a surface's own colour left at `distance` metres (1 without fog).
    static float FogFactor(float distance);
    // Back to the defaults (tests, scene loads).
    static void Reset();
};

}  // namespace engine
