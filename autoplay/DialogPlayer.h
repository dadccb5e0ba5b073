#pragma once

#include "autoplay/GameScreen.h"
#include "autoplay/PlayerHands.h"

// Answers what the screen asks, with a player's reaction time: takes the calls (and now and then
// lets one go), presses Go on the briefing,
// continues after a win, retries or gives up after a loss, closes the mission list and lifts a
// pause it did not ask for. Every choice is drawn from the game's seeded generator.
class DialogPlayer {
public:
    static constexpr float refuseShare = 0.12f;  // of the calls
    static constexpr float retryShare = 0.25f;   // of the lost missions
    static constexpr float sliderShare = 0.3f;   // of the rests: the quality slider is moved
    static constexpr float closeShare = 0.2f;    // of the celebrations: closed, not waited out

    // What the driver wants of a pause it asks for itself.
    enum class PauseIntent { None, Rest, Respawn, Home, Garage };

    // True while a dialog covers the game, so the car is not driven. `dt`: unscaled seconds.
    bool Act(GameScreen& screen, PlayerHands& hands, float dt);
    // The driver has pressed pause and wants `intent` once the dialog is up.
    void ExpectPause(PauseIntent intent, float restSeconds);

private:
    using Widget = GameScreen::Widget;

    // Presses `widget` once it has been on screen for a reaction time.
    bool PressWhenReady(GameScreen& screen, PlayerHands& hands, Widget widget, float dt);
    void AnswerCall(GameScreen& screen, PlayerHands& hands, float dt);
    bool AnswerPause(GameScreen& screen, PlayerHands& hands, float dt);
    bool AnswerLoss(GameScreen& screen, PlayerHands& hands, float dt);
    void MoveQualitySlider(GameScreen& screen, PlayerHands& hands);
    void AnswerCelebration(GameScreen& screen, PlayerHands& hands, float dt);
    static float ReactionTime(float lo, float hi);

    Widget waitingFor_ = Widget::Count;
    float waited_ = 0.0f;
    float reaction_ = 0.0f;
    bool callDecided_ = false;
    Widget callAnswer_ = Widget::Accept;
    bool lossDecided_ = false;
    Widget lossAnswer_ = Widget::LostAbort;
    PauseIntent intent_ = PauseIntent::None;
    float restSeconds_ = 0.0f;
    bool moveSlider_ = false;
    bool celebrationDecided_ = false;
    bool closeCelebration_ = false;
};
