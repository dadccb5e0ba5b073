#pragma once

#include "engine/core/Behaviour.h"

// The low-frame-rate guard on "Fps": counts the frames of each span of at least one second of
// the clock the frames run on (unscaled, so a pause does not count as slow); a span of fewer than
// `Config::constLowFps` frames while a mission runs at normal or high quality is a low second.
// After ten of them the eleventh switches the guard off for the rest of the process and counts
// the episode in "checklowfps", saved at once; start-up keeps it off from the second episode on.
class Fps : public engine::Behaviour {
public:
    static constexpr int maxLowSeconds = 10;

    double lastTime = 0.0;  // s, unscaled
    int currentFPS = 0;     // frames of the current span
    int countLowFps = 0;

    void Start() override;
    void Update() override;

private:
    void LowSecond();
};
