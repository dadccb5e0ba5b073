#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace city {

// The city's ambient light, fog and sky, applied when the scene wakes up: a city built behind
// the menu over several frames leaves the menu's look alone until it is shown. What the build
// itself needs of the sky (the sky box's colours, the camera's background) reads the colours
// here rather than the scene-wide settings.
class CitySky : public engine::Component {
public:
    static constexpr engine::Color ambient{0.46f, 0.48f, 0.54f};
    static constexpr engine::Color fog{0.72f, 0.78f, 0.84f};
    static constexpr float fogStart = 300.0f;  // m
    static constexpr float fogEnd = 1400.0f;
    static constexpr engine::Color zenith{0.30f, 0.50f, 0.82f};
    static constexpr engine::Color horizon{0.72f, 0.78f, 0.84f};
    static constexpr engine::Color ground{0.36f, 0.38f, 0.34f};

    void Awake() override;
};

}  // namespace city
