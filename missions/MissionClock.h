#pragma once

#include <functional>

#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// What the timed missions (arrest, drive to a goal, top speed) share about their clock: how the
// time left is shown, blinking in the last seconds, and the rewarded video that buys more.
class MissionClock {
public:
    MissionClock() = delete;

    static constexpr float blinkBelow = 15.0f;  // s left
    static constexpr float extraTime = 90.0f;   // s per watched video

    // "mm:ss"; at or under 15 s the colour flips every 1/1.5 s, white on odd steps and red on
    // even ones, unless `forceWhite`.
    static void Show(engine::Text* text, float t, bool forceWhite);

    // Asks the channel for a rewarded video that adds 90 s to `mission`'s `mytime`. The channel
    // keeps the callback until the next video, so it may run after this mission has gone: it
    // then grants nothing.
    template <class Mission>
    static void OfferExtraTime(Mission& mission) {
        engine::Ref<Mission> self = &mission;
        Offer([self]() -> float* {
            Mission* live = self.get();
            return live ? &live->mytime : nullptr;
        });
    }

private:
    static void Offer(std::function<float*()> clock);
};
