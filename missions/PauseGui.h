#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Slider;
class Sprite;
class Text;
class Toggle;
}  // namespace engine
class ControlsPage;
class ManageDialog;
class ManageGUI;
class ManageQuality;

// The pause of the city ("PauseBox"): stops time and sound, hides the drive controls
// ("AllControls") and opens the pause dialog with its options, and brings everything back.
class PauseGui : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> allControl;  // "AllControls"
    engine::Ref<ManageQuality> myQuality;        // on "Fps"
    engine::Ref<ManageGUI> myGui;                // on "GuiControl"
    engine::Ref<ManageDialog> myDialogs;         // on "GuiManager"
    engine::Ref<engine::Text> textQuality;
    engine::Ref<engine::Text> textControl;
    engine::Ref<engine::Text> textRespawn;
    engine::Ref<engine::Image> imgCtrlButton;
    engine::Ref<engine::Image> imgCtrlWheel;
    engine::Ref<engine::Image> imgCtrlGyro;
    // Selected (1) and not selected (2) looks of the three control modes.
    std::shared_ptr<engine::Sprite> ctrlButton1, ctrlButton2;
    std::shared_ptr<engine::Sprite> ctrlWheel1, ctrlWheel2;
    std::shared_ptr<engine::Sprite> ctrlGyro1, ctrlGyro2;
    engine::Ref<engine::Toggle> optLefthand;
    engine::Ref<engine::Slider> sliderQuality;
    engine::Ref<engine::GameObject> IASi6;
    engine::Ref<ControlsPage> controlsPage;

    void Awake() override;

    // Pauses or resumes as the current Step allows.
    void askForPause();

    void onClick_Resume();
    void onClick_RetryingMission();
    void onClick_Retry();
    void onClick_Garage();
    void onClick_Home();
    void onClick_ControlGyro();
    void onClick_ControlButton();
    void onClick_ControlWheel();
    void onClickOptionLefthand();
    void onClick_Quality();
    void onClick_Controls();

private:
    void FindCollaborators();
    void Pause();
    void Resume();
    void PrepareDialog();
    void PlaceCrossPromotion();
    void ShowQuality(int quality);
    void SelectControl(int mode);
    void LeaveFor(const char* scene);
};
