#pragma once

#include "engine/core/Behaviour.h"

namespace channel {

// The rewarded video on screen. It lives on a hidden object that survives scene loads and
// counts unscaled time: the video plays on the device whatever the game's time scale, so a
// video started from a paused game still ends.
class VideoPlayback : public engine::Behaviour {
public:
    // Starts a video of `seconds`; one already playing is replaced.
    static void Play(float seconds);
    static bool playing();

    void Update() override;

private:
    double endTime_ = 0.0;
    bool playing_ = false;
};

}  // namespace channel
