#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

namespace channel {

// The rewarded video on screen: a card over everything with a countdown and a close button, on
// a hidden object that survives scene loads. It counts unscaled time: the video plays on the
// device whatever the game's time scale, so a video started from a paused game still ends.
// Closing it before its end reports it unwatched.
class VideoPlayback : public engine::Behaviour {
public:
    static constexpr int sortingOrder = 29000;  // over the game, under the device's toast

    // Starts a video of `seconds`; one already playing is replaced.
    static void Play(float seconds);
    static bool playing();
    // The player's close button.
    static void Close();

    void Update() override;

private:
    static VideoPlayback* CreateCard();
    void Show(bool shown);

    engine::Text* countdown_ = nullptr;
    double endTime_ = 0.0;
    bool playing_ = false;
};

}  // namespace channel
