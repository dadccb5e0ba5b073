#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

// Draws the eye to a buy button: 3 s after it starts and then every `Hz` seconds it plays its
// clip "BuyWarning", a short swell of the button, at `speed` times the clip's own pace.
class BuyWarning : public engine::Behaviour {
public:
    static constexpr const char* clipName = "BuyWarning";
    static constexpr float firstDelay = 3.0f;   // s after the start
    static constexpr float clipSeconds = 0.6f;  // the clip at speed 1
    static constexpr float swell = 0.15f;       // scale added at the clip's middle

    float Hz = 3.0f;  // s between two plays
    float speed = 1.5f;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    bool playing() const { return playing_; }

private:
    void Play();
    void Stop();

    engine::Vector3 rest_ = engine::Vector3::one();
    float clipTime_ = 0.0f;
    bool playing_ = false;
};
