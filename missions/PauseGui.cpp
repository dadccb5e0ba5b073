/*
 * Freezes the game around the pause dialog, thaws it again and applies the options chosen there.
 * askForPause is the one switch: by the current Config::Step it pauses, resumes or ignores the
 * request, and Config::LastStep holds the step to return to. Resume, retry and abort go through
 * it, while garage and home leave the pause in place and ask for another scene. The option
 * handlers write Config, the preferences and the widgets, and PrepareDialog fills the dialog from
 * the same Config values.
 */
#include "missions/PauseGui.h"

#include <string>

#include "core/Config.h"
#include "core/PrefKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "hud/ControlsPage.h"
#include "hud/ManageGUI.h"
#include "hud/UIActive.h"
#include "missions/CallTexts.h"
#include "missions/DialogWidgets.h"
#include "missions/ManageDialog.h"
#include "missions/ManageMission.h"
#include "quality/ManageQuality.h"

namespace {

// Values of Config::PadMode. They are also saved in the preferences, so renumbering them would
// change the meaning of stored settings.
constexpr int padGyro = 0;
constexpr int padButtons = 1;
constexpr int padWheel = 2;

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

void SetText(engine::Text* text, const std::string& en, const std::string& zh) {
    if (text) text->SetText(CallTexts::Pick(en, zh));
}

}  // namespace

void PauseGui::Awake() {
    FindCollaborators();
}

// Fills only the references that are still empty, so one assigned beforehand is kept. What is not
// found stays null, and the code using these references checks for that.
void PauseGui::FindCollaborators() {
    if (!allControl) allControl = engine::GameObject::Find("AllControls");
    if (!myQuality) {
        if (engine::GameObject* fps = engine::GameObject::Find("Fps"))
            myQuality = fps->GetComponent<ManageQuality>();
    }
    if (!myGui) {
        if (engine::GameObject* controls = engine::GameObject::Find("GuiControl"))
            myGui = controls->GetComponent<ManageGUI>();
    }
    if (!myDialogs) myDialogs = ManageDialog::Find();
}

void PauseGui::askForPause() {
    switch (Config::Step) {
        case Config::stepFin:
        case Config::stepFinFailed:
            // The end dialogs stay usable; only the sound stops.
            engine::AudioListener::SetPause(true);
            return;
        // A request during these steps is dropped: step, clock and sound stay as they are.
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
    // Must be taken before Step is overwritten, or Resume would return to the pause itself.
    Config::LastStep = Config::Step;
    Config::Step = Config::stepPause;
    SetActive(allControl.get(), false);
    Config::showGUI = false;
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetPause(true);
    // Filled in before it is shown, so the dialog opens with the current settings and the right
    // respawn caption.
    PrepareDialog();
    if (myDialogs) myDialogs->showPause(true);
    PlaceCrossPromotion();
    // Resuming gives the running mission its Step 1 back through LastStep.
    ManageMission::Current_task_Begin = false;
    engine::Trace::Emit("pause").Int("step", Config::LastStep);
}

void PauseGui::Resume() {
    SetActive(allControl.get(), true);
    Config::showGUI = true;
    engine::Time::SetTimeScale(1.0f);
    // The sound comes back only when the player has not muted everything.
    engine::AudioListener::SetPause(Config::muteAll);
    // A pause taken during the intro camera continues in stepRotation instead of going back to the
    // intro; other steps come back unchanged.
    Config::Step =
        Config::LastStep == Config::stepIntroCam ? Config::stepRotation : Config::LastStep;
    if (myDialogs) myDialogs->showPause(false);
    SetActive(IASi6.get(), false);
    engine::Trace::Emit("resume").Int("step", Config::Step);
}

// Brings the widgets in line with Config. The control mode goes through its click handler, so a
// known mode is also saved again at each opening, and an unknown one leaves pictures and caption
// alone. The slider and the left-hand box are set without notifying, which keeps their handlers
// from running.
void PauseGui::PrepareDialog() {
    switch (Config::PadMode) {
        case padGyro:
            onClick_ControlGyro();
            break;
        case padButtons:
            onClick_ControlButton();
            break;
        case padWheel:
            onClick_ControlWheel();
            break;
        default:
            break;
    }
    ShowQuality(Config::Quality);
    if (sliderQuality)
        sliderQuality->SetValueWithoutNotify(ManageQuality::LevelOf(Config::Quality));
    if (Config::MissionStep != Config::mstepNone) {
        SetText(textRespawn.get(), "ABORT MISSION", "放弃任务");
    } else {
        SetText(textRespawn.get(), "RESPAWN", "重新出发");
    }
    if (optLefthand) optLefthand->SetIsOnWithoutNotify(Config::leftHand);
}

void PauseGui::ShowQuality(int quality) {
    if (quality < 0) {
        SetText(textQuality.get(), "Quality : Low", "画质 : 低");
    } else if (quality == 0) {
        SetText(textQuality.get(), "Quality : Normal", "画质 : 中");
    } else {
        SetText(textQuality.get(), "Quality : High", "画质 : 高");
    }
}

// At the left edge, centred on the screen's height, in virtual units.
void PauseGui::PlaceCrossPromotion() {
    DialogWidgets::PinAt(IASi6.get(), {0.0f, 0.5f}, {6.0f, -100.0f}, {200.0f, 200.0f});
}

void PauseGui::onClick_Resume() {
    askForPause();
}

// Leaves the pause first, so the manager is called with the clock running and the earlier step
// restored. onClick_Retry keeps the same order.
void PauseGui::onClick_RetryingMission() {
    askForPause();
    if (ManageMission* manager = Config::myMissionManager.get()) manager->onClickRetryingMission();
}

// Both captions of this button, RESPAWN and ABORT MISSION, lead to this one call on the manager.
void PauseGui::onClick_Retry() {
    askForPause();
    if (ManageMission* manager = Config::myMissionManager.get()) manager->onClickAbortMission();
}

void PauseGui::onClick_Garage() {
    LeaveFor("Garage");
}

void PauseGui::onClick_Home() {
    LeaveFor("Menu");
}

// A scene that does not exist keeps the game paused with the dialog open, rather than running
// the clock under a pause dialog.
void PauseGui::LeaveFor(const char* scene) {
    UIActive::LeaveCity(scene);
}

void PauseGui::onClick_Controls() {
    if (controlsPage) controlsPage->Open();
}

// Marks one mode as selected and the other two as not, then shows the pad that belongs to it: the
// wheel turns on SteerPad, the buttons turn on RightPad, and gyro hides both. The choice is saved
// at once.
void PauseGui::SelectControl(int mode) {
    if (imgCtrlGyro) imgCtrlGyro->SetSprite(mode == padGyro ? ctrlGyro1 : ctrlGyro2);
    if (imgCtrlButton) imgCtrlButton->SetSprite(mode == padButtons ? ctrlButton1 : ctrlButton2);
    if (imgCtrlWheel) imgCtrlWheel->SetSprite(mode == padWheel ? ctrlWheel1 : ctrlWheel2);
    Config::PadMode = mode;
    if (myGui) {
        SetActive(myGui->SteerPad.get(), mode == padWheel);
        SetActive(myGui->RightPad.get(), mode == padButtons);
    }
    PrefKeys::pad.Set(mode);
    engine::PlayerPrefs::Save();
}

void PauseGui::onClick_ControlGyro() {
    SelectControl(padGyro);
    SetText(textControl.get(), "Control : Gyro", "操控 : 重力感应");
}

void PauseGui::onClick_ControlButton() {
    SelectControl(padButtons);
    SetText(textControl.get(), "Control : Buttons", "操控 : 按键");
}

void PauseGui::onClick_ControlWheel() {
    SelectControl(padWheel);
    SetText(textControl.get(), "Control : Wheel", "操控 : 方向盘");
}

void PauseGui::onClickOptionLefthand() {
    if (!optLefthand) return;
    Config::leftHand = optLefthand->isOn();
    PrefKeys::lefthand.Set(Config::leftHand ? 1 : 0);
    engine::PlayerPrefs::Save();
    if (myGui) myGui->UpdateLeftMode();
}

void PauseGui::onClick_Quality() {
    if (!sliderQuality) return;
    // The slider's range is cut in thirds: 0.2 gives low, 0.5 normal and 0.9 high, with the
    // borders themselves counting as normal. The handle is not moved here; it takes the position
    // of its level when the dialog next opens.
    const float v = sliderQuality->value();
    if (v < 1.0f / 3.0f) {
        Config::Quality = -1;
    } else if (v > 2.0f / 3.0f) {
        Config::Quality = 1;
    } else {
        Config::Quality = 0;
    }
    // The choice is stored and shown even when there is no manager to apply it.
    if (myQuality) {
        myQuality->SetQuality(ManageQuality::LevelOf(Config::Quality));
    } else {
        engine::Debug::LogWarning("PauseGui: no quality manager on \"Fps\"");
    }
    PrefKeys::quality.Set(Config::Quality);
    engine::PlayerPrefs::Save();
    ShowQuality(Config::Quality);
}
