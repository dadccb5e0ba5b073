#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "hud/ControlLayout.h"

class MapGui;
class PauseGui;

// The city's control layer ("GuiControl", Config::AllControl): sizes and places the on-screen
// pads and buttons for the screen, the device and the left-hand option, keeps the emergency
// lights icon, and draws the pause and garage buttons in the immediate-mode GUI pass.
class ManageGUI : public engine::Behaviour {
public:
    // The pad images are tinted so the city shows through them.
    static constexpr float padTint = 0.5f;
    static constexpr float padAlpha = 100.0f / 255.0f;

    // Pixels: pad size P, button size B, margin M, extra lift of the bottom controls.
    float size_Pad = 0.0f;
    float size_OneBTX = 0.0f;
    float pad_32 = 0.0f;
    float rehausseControl = 0.0f;

    // The controls, found by name on creation.
    engine::Ref<engine::GameObject> LeftPad;
    engine::Ref<engine::GameObject> RightPad;
    engine::Ref<engine::GameObject> SteerPad;
    engine::Ref<engine::GameObject> BreakButton;
    engine::Ref<engine::GameObject> CenterPad;
    engine::Ref<engine::GameObject> MapButton;
    engine::Ref<MapGui> myMap;
    engine::Ref<PauseGui> pauseMenu;  // on "PauseBox"

    engine::Rect rectPause;                     // GUI coordinates, top-left origin
    engine::Rect rectCam;                       // the garage button, GUI coordinates
    std::shared_ptr<engine::Texture2D> Break0;  // lights off
    std::shared_ptr<engine::Texture2D> Break1;  // lights on
    // Where the dashboard goes, under the pause button.
    float posXTool = 0.0f;
    float posYTool = 0.0f;
    float size_ToolX = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

    void SetControlRect();
    void UpdateLeftMode() { SetControlRect(); }
    // The lights button shows Break0 when `onoff`, Break1 otherwise.
    void RefreshBreakTexture(bool onoff);

private:
    void FindControls();
    void ComputeSizes();
    void LoadIcons();
    void TintPads();
    void StartWidgets();
    void LeaveForGarage();
    bool PauseShown() const;
    bool GarageShown() const;
    template <class Widget>
    static void TapWhenLive(engine::GameObject* control);
    static void PressShown(const char* name);
    static void PlaceImage(engine::GameObject* control, const engine::Rect& rect);

    std::shared_ptr<engine::Sprite> break0Sprite_;
    std::shared_ptr<engine::Sprite> break1Sprite_;
};
