/*
 * Answers the game's dialogs with a player's delays and whims. Act runs once a frame and takes the
 * dialogs in a fixed order, the pause first, because ExpectPause has told it beforehand what that
 * pause is for. Random choices are drawn once when a dialog appears and held until it goes, while
 * one shared reaction timer paces most of the presses.
 */
#include "autoplay/DialogPlayer.h"

#include "core/Config.h"
#include "engine/core/Random.h"

float DialogPlayer::ReactionTime(float lo, float hi) {
    return engine::Random::Range(lo, hi);
}

void DialogPlayer::ExpectPause(PauseIntent intent, float restSeconds) {
    intent_ = intent;
    restSeconds_ = restSeconds;
    // The draw is made for a rest only; other intents clear a slider move left from before.
    moveSlider_ = intent == PauseIntent::Rest && engine::Random::value() < sliderShare;
}

// Called each frame while the widget shows; a different widget restarts the wait. With a reaction
// of 1.0 s and frames of 0.25 s, the fourth call presses.
bool DialogPlayer::PressWhenReady(GameScreen& screen, PlayerHands& hands, Widget widget, float dt) {
    if (waitingFor_ != widget) {
        waitingFor_ = widget;
        waited_ = 0.0f;
        reaction_ = ReactionTime(0.4f, 1.8f);
    }
    waited_ += dt;
    if (waited_ < reaction_) return false;
    // Count stands for no widget, so the next call draws a new reaction time, even when this press
    // fails.
    waitingFor_ = Widget::Count;
    return hands.Press(screen.Find(widget));
}

// True tells the caller to let go of the controls for this frame.
bool DialogPlayer::Act(GameScreen& screen, PlayerHands& hands, float dt) {
    if (AnswerPause(screen, hands, dt)) return true;
    if (screen.Shows(Widget::WinContinue)) {
        PressWhenReady(screen, hands, Widget::WinContinue, dt);
        return true;
    }
    if (AnswerLoss(screen, hands, dt)) return true;
    if (screen.Shows(Widget::Go)) {
        PressWhenReady(screen, hands, Widget::Go, dt);
        return true;
    }
    if (screen.Shows(Widget::MissionsClose)) {
        PressWhenReady(screen, hands, Widget::MissionsClose, dt);
        return true;
    }
    // These two do not end the frame: the car drives on beside them as long as the controls are
    // shown.
    AnswerCelebration(screen, hands, dt);
    AnswerCall(screen, hands, dt);
    return !screen.ControlsShown();
}

// A tap somewhere along the slider, as a player tries another preset during a rest.
void DialogPlayer::MoveQualitySlider(GameScreen& screen, PlayerHands& hands) {
    if (!moveSlider_) return;
    const std::optional<engine::Rect> slider = screen.QualitySlider();
    if (!slider) return;
    // Cleared only once the slider is found, so a missing one is looked for again next frame, and
    // a rest gets one tap at most.
    moveSlider_ = false;
    const float x = slider->x + slider->width * engine::Random::value();
    // The zero width pins the tap to x: a slider from 100, 200 wide, with a draw of 0.25 is tapped
    // at 150.
    hands.Tap({x, slider->y, 0.0f, slider->height});
}

// Mostly the celebration is left to end by itself; now and then it is closed.
void DialogPlayer::AnswerCelebration(GameScreen& screen, PlayerHands& hands, float dt) {
    if (!screen.Shows(Widget::AchievementClose)) {
        celebrationDecided_ = false;
        return;
    }
    // Drawing anew each frame would sooner or later close nearly every celebration.
    if (!celebrationDecided_) {
        celebrationDecided_ = true;
        closeCelebration_ = engine::Random::value() < closeShare;
    }
    if (closeCelebration_) PressWhenReady(screen, hands, Widget::AchievementClose, dt);
}

bool DialogPlayer::AnswerPause(GameScreen& screen, PlayerHands& hands, float dt) {
    if (!screen.Shows(Widget::PauseResume)) return false;
    if (intent_ == PauseIntent::Respawn || intent_ == PauseIntent::Home ||
        intent_ == PauseIntent::Garage) {
        const Widget button = intent_ == PauseIntent::Respawn ? Widget::PauseRespawn
                              : intent_ == PauseIntent::Home  ? Widget::PauseHome
                                                              : Widget::PauseGarage;
        // The intent is dropped only after a successful press, so a failed one is repeated next
        // frame.
        if (hands.Press(screen.Find(button))) intent_ = PauseIntent::None;
        return true;
    }
    if (intent_ == PauseIntent::Rest) {
        MoveQualitySlider(screen, hands);
        // The driver passes unscaled time, which still runs while the game is paused; the rest
        // counts only while the dialog is up.
        restSeconds_ -= dt;
        if (restSeconds_ <= 0.0f && hands.Press(screen.Find(Widget::PauseResume)))
            intent_ = PauseIntent::None;
        return true;
    }
    // Someone else paused the game: look at the dialog for a moment, then carry on.
    PressWhenReady(screen, hands, Widget::PauseResume, dt);
    return true;
}

bool DialogPlayer::AnswerLoss(GameScreen& screen, PlayerHands& hands, float dt) {
    if (!screen.Shows(Widget::LostAbort)) {
        lossDecided_ = false;
        return false;
    }
    if (!lossDecided_) {
        lossDecided_ = true;
        // After a loss in free driving (the water) retry is the way back onto the road.
        const bool mission = Config::MissionStep != Config::mstepNone;
        // Outside a mission the answer is retry without a draw.
        lossAnswer_ = !mission || engine::Random::value() < retryShare ? Widget::LostRetry
                                                                       : Widget::LostAbort;
    }
    PressWhenReady(screen, hands, lossAnswer_, dt);
    return true;
}

void DialogPlayer::AnswerCall(GameScreen& screen, PlayerHands& hands, float dt) {
    if (!screen.Shows(Widget::Accept)) {
        callDecided_ = false;
        return;
    }
    if (!callDecided_) {
        callDecided_ = true;
        // Draws below the share refuse: with a share of 0.1, 0.05 refuses and 0.1 accepts.
        callAnswer_ = engine::Random::value() >= refuseShare ? Widget::Accept : Widget::Refuse;
    }
    PressWhenReady(screen, hands, callAnswer_, dt);
}
