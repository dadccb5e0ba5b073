/*
 * Runs the call panel as a small state machine: idle, analysing, then typing, then idle again.
 * LaunchInstruction resets the panel and starts the analysis, Update advances the current step
 * each frame, and EndInstruction returns to the coin plate. The call comes from
 * Config::currentRMISSION, which should be set before the analysis ends.
 */
#include "missions/CanvasMission.h"

#include <string>

#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "missions/CallTexts.h"
#include "missions/OneRMission.h"

void CanvasMission::Awake() {
    ShowDialog(0);
}

// 0 shows the coin plate and 1 the call; any other number hides both.
void CanvasMission::ShowDialog(int i) {
    if (FreeFlight) FreeFlight->SetActive(i == 0);
    if (Instruction) Instruction->SetActive(i == 1);
}

void CanvasMission::LaunchInstruction(bool isDebug) {
    ShowDialog(1);
    StepInstruction = stepAnalysing;
    SetText(call911Title.get(), "");
    SetText(call911CashPrice.get(), "");
    SetText(call911Explication.get(), "");
    SetText(call911AnalyseData.get(), CallTexts::Analysing(CallTexts::Chinese()));
    if (Progress) Progress->SetActive(true);
    if (ProgresseBar) ProgresseBar->SetFillAmount(0.0f);
    ShowButtons(false);
    countTimeStep = 0.0f;
    countLettreInstruction = 0;
    countTimeInstruction = 0.0f;
    // The test panel skips the analysis.
    if (isDebug) countTimeStep = 999.0f;
}

// Going idle also stops Update from typing on into a hidden panel.
void CanvasMission::EndInstruction() {
    ShowDialog(0);
    StepInstruction = stepIdle;
}

void CanvasMission::RefreshTimeAccept(float t) {
    SetText(txtAccept.get(), CallTexts::Accept(t, CallTexts::Chinese()));
}

// Update does not poll the total, so this has to be called after the coins change.
void CanvasMission::RefreshTotalCoin() {
    SetText(TotalCoin.get(), std::to_string(Config::COINS));
}

void CanvasMission::Update() {
    if (StepInstruction == stepAnalysing) {
        Analyse();
    } else if (StepInstruction == stepTyping) {
        Type();
    }
}

// Fills the bar by elapsed time and shows the call in the same frame the time is up.
void CanvasMission::Analyse() {
    countTimeStep += engine::Time::deltaTime();
    if (ProgresseBar) ProgresseBar->SetFillAmount(countTimeStep / analysisTime);
    if (countTimeStep < analysisTime) return;
    StepInstruction = stepTyping;
    ShowCall();
}

void CanvasMission::ShowCall() {
    const OneRMission* call = Config::currentRMISSION.get();
    const bool chinese = CallTexts::Chinese();
    SetText(call911Title.get(), call ? call->Title(chinese) : "");
    // Shows EarnCoin and not DefaultCoin, so it has to be set by now; without a call the reward
    // reads 0.
    SetText(call911CashPrice.get(), CallTexts::Reward(call ? call->EarnCoin : 0, chinese));
    SetText(call911Explication.get(), "");
    if (Progress) Progress->SetActive(false);
    SetText(call911AnalyseData.get(), "");
    ShowButtons(true);
    if (audioTypeWriter && audioTypeWriter->isActiveAndEnabled()) audioTypeWriter->Play();
}

void CanvasMission::Type() {
    const OneRMission* call = Config::currentRMISSION.get();
    const std::string message = call ? call->Message(CallTexts::Chinese()) : std::string();
    // The test is "shorter than", so the full text is drawn before typing ends: with 3 characters,
    // counts 0 to 3 are drawn and 4 stops. Length and Prefix count characters, so a Chinese one is
    // never cut between its bytes.
    if (static_cast<int>(engine::Utf8::Length(message)) < countLettreInstruction) {
        StepInstruction = stepIdle;
        if (audioTypeWriter && audioTypeWriter->isPlaying()) audioTypeWriter->Stop();
        return;
    }
    countTimeInstruction += engine::Time::deltaTime();
    SetText(call911Explication.get(),
            engine::Utf8::Prefix(message, static_cast<std::size_t>(countLettreInstruction)));
    if (countTimeInstruction > letterTime) {
        // Subtracting keeps the leftover time for the next letter. At most one letter is added per
        // frame.
        countTimeInstruction -= letterTime;
        ++countLettreInstruction;
    }
}

void CanvasMission::ShowButtons(bool show) {
    if (btAccept) btAccept->SetActive(show);
    if (btRefuse) btRefuse->SetActive(show);
}

void CanvasMission::SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
