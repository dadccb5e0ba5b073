#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// Fades an image from transparent to black in 0.625 s.
class FadeIn : public engine::Behaviour {
public:
    static constexpr float speed = 1.6f;  // alpha per second

    engine::Ref<engine::Image> img;
    float count = 0.0f;

    void Update() override;
};
