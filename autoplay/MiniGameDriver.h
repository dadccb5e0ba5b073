#pragma once

#include <optional>
#include <vector>

#include "autoplay/MiniGameHands.h"
#include "autoplay/PoseWatch.h"
#include "autoplay/RandomInputs.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

// `--scene Main --autoplay`: plays the mini-game through the player's own inputs. It starts the
// game, walks with key D and holds the sword buttons by where the knight and the sword's tip
// are, presses "Reset" when the knight is stuck or has fallen, tries the skip offer once on each
// of the first two stages (refusing it, then taking it), plays the five stages to the result and
// goes back to the police game. On a later visit in the same run it finishes only the stage it
// starts on, then goes back. Under random inputs the hold buttons, the keys and the game's own
// buttons get random presses on top, every body's pose is watched, and a visit that began the
// run plays on: at the result it starts a new game instead of going back.
class MiniGameDriver : public engine::Behaviour {
public:
    static constexpr const char* objectName = "MiniGameAutoplay";
    // The knight counts as stuck when he has not got this far ahead in this long.
    static constexpr float stuckDistance = 0.5f;
    static constexpr float stuckTime = 8.0f;
    // Before that, a knight held up this long backs off with the sword turned the other way for
    // a moment: a long sword jammed flat against a wall frees itself so.
    static constexpr float backOffAfter = 3.0f;
    static constexpr float backOffTime = 0.8f;
    // How long an asked-for skip offer may take to come up.
    static constexpr float offerPatience = 3.0f;

    void Start() override;
    void Update() override;

    // Visits of the mini-game in this run so far, this one included.
    static int visits() { return visits_; }

private:
    bool PosesAreSound();
    void Unsettle();
    static std::vector<engine::Rect> HoldButtons();
    void Play();
    bool Skip(int stage);
    bool Stuck(float x);
    void Steer();
    void Leave();

    static inline int visits_ = 0;

    MiniGameHands hands_;
    std::optional<RandomInputs> randomInputs_;
    std::optional<PoseWatch> poses_;
    bool playOn_ = false;  // at the result, a new game rather than the way out
    bool leaving_ = false;
    bool wentBack_ = false;
    bool cancelled_ = false;
    bool rewarded_ = false;
    // Asked: the offer is asked for and not yet on screen; answered: it is, until it goes.
    enum class Offer { None, Asked, Answered };
    Offer offer_ = Offer::None;
    float offerWait_ = 0.0f;
    int stage_ = 0;
    int firstStage_ = 0;  // the stage this visit began on
    float stageTime_ = 0.0f;
    float bestX_ = -1e9f;
    float sinceProgress_ = 0.0f;
};
