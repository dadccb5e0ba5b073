#pragma once

#include "autoplay/MiniGameHands.h"
#include "engine/core/Behaviour.h"

// `--scene Main --autoplay`: plays the mini-game through the player's own inputs. It starts the
// game, walks with key D and holds the sword buttons by where the knight and the sword's tip
// are, presses "Reset" when the knight is stuck or has fallen, tries the skip offer once on each
// of the first two stages (refusing it, then taking it), plays the five stages to the result and
// goes back to the police game.
class MiniGameDriver : public engine::Behaviour {
public:
    static constexpr const char* objectName = "MiniGameAutoplay";
    // The knight counts as stuck when he has not got this far ahead in this long.
    static constexpr float stuckDistance = 0.5f;
    static constexpr float stuckTime = 8.0f;

    void Update() override;

    bool finished() const { return leaving_; }

private:
    void Play();
    bool Skip(int stage);
    bool Stuck(float x);
    void Steer();

    MiniGameHands hands_;
    bool leaving_ = false;
    bool cancelled_ = false;
    bool rewarded_ = false;
    bool offerOpen_ = false;
    int stage_ = 0;
    float stageTime_ = 0.0f;
    float bestX_ = -1e9f;
    float sinceProgress_ = 0.0f;
};
