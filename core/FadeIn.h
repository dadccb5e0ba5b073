#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}

// Fades an image from transparent to black in 0.625 s.
class FadeIn : public engine::Behaviour {
public:
    static constexpr float speed = 1.6f;  // alpha per second

    engine::Image* img = nullptr;
    float count = 0.0f;

    void Update() override;
};
