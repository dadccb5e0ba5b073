#include "missions/PauseGui.h"

#include "core/Config.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "missions/ManageMission.h"

void PauseGui::Awake() {
    allControl = engine::GameObject::Find("AllControls");
}

void PauseGui::askForPause() {
    switch (Config::Step) {
        case Config::stepFin:
        case Config::stepFinFailed:
            // The end dialogs stay usable; only the sound stops.
            engine::AudioListener::SetPause(true);
            return;
        case Config::stepLoadingMission:
        case Config::stepWinMission:
        case Config::stepRefuel:
            return;
        case Config::stepPause:
            Resume();
            return;
        default:
            Pause();
    }
}

void PauseGui::Pause() {
    Config::LastStep = Config::Step;
    Config::Step = Config::stepPause;
    if (allControl) allControl->SetActive(false);
    Config::showGUI = false;
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetPause(true);
    // Resuming gives the running mission its Step 1 back through LastStep.
    ManageMission::Current_task_Begin = false;
}

void PauseGui::Resume() {
    if (allControl) allControl->SetActive(true);
    Config::showGUI = true;
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetPause(Config::muteAll);
    Config::Step =
        Config::LastStep == Config::stepIntroCam ? Config::stepRotation : Config::LastStep;
}
