/*
 * Builds the widgets of the pause dialog in code and wires them to a PauseGui component. That
 * component sits on an object of its own, outside the dialog root, so hiding the root does not
 * switch it off. Build creates it first, because the later steps store widget references in it and
 * capture its raw pointer in their handlers; the pointer must stay valid for as long as those
 * widgets can fire.
 */
#include "missions/PauseDialogBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "hud/ControlsPage.h"
#include "hud/ControlsPageBuilder.h"
#include "missions/DialogWidgets.h"
#include "missions/PauseGui.h"

namespace {

using engine::GameObject;
using W = DialogWidgets;

// The two columns, actions and options. With offsets taken from the panel's middle, the 230-wide
// action buttons reach from -280 to -50 and the 260-wide option fields from 10 to 270, so they do
// not overlap.
constexpr float actionX = -165.0f;
constexpr float optionX = 140.0f;

engine::Toggle* LeftHandToggle(GameObject* panel) {
    engine::Image* box = W::Panel(panel, "OptLefthand", {optionX - 80.0f, -5.0f}, {36.0f, 36.0f},
                                  engine::Color(0.9f, 0.9f, 0.95f, 1.0f));
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(box);
    engine::Image* check =
        W::Panel(box->gameObject(), "Checkmark", {}, {24.0f, 24.0f}, W::buttonColor);
    // The mark lies over the box, so it takes no raycasts and a tap on it reaches the box that
    // carries the toggle.
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    W::Label(panel, "LefthandLabel", {optionX + 30.0f, -5.0f}, {180.0f, 36.0f}, 20,
             "pause.lefthand");
    return toggle;
}

engine::Slider* QualitySlider(GameObject* panel) {
    return W::Slider(panel, "SliderQuality", {optionX, -115.0f}, {220.0f, 22.0f});
}

}  // namespace

GameObject* PauseDialogBuilder::Build(GameObject* canvas, GameObject* crossPromotion) {
    GameObject* box = GameObject::Create("PauseBox");
    auto* pause = box->AddComponent<PauseGui>();
    pause->IASi6 = crossPromotion;
    GameObject* root = W::Stretched(canvas, "PauseUI");
    GameObject* panel = W::Panel(root, "PausePanel", {0.0f, 0.0f}, {620.0f, 400.0f})->gameObject();
    W::Label(panel, "PauseTitle", {0.0f, 165.0f}, {600.0f, 50.0f}, 34, "pause.title")
        ->SetColor(W::accentColor);
    BuildActions(panel, pause);
    BuildOptions(panel, pause);
    root->SetActive(false);
    // The page is given the canvas and not the pause root, so it does not share the hidden state
    // just set on the root.
    pause->controlsPage = ControlsPageBuilder::Build(canvas);
    return root;
}

void PauseDialogBuilder::BuildActions(GameObject* panel, PauseGui* pause) {
    const engine::Vector2 size{230.0f, 46.0f};
    // The five buttons are 55 apart and 46 high, which leaves a gap of 9; a new row has to keep
    // that step, and both columns share the panel's height of 400.
    W::Button(panel, "PauseResume", {actionX, 100.0f}, size, "pause.resume",
              [pause] { pause->onClick_Resume(); });
    W::Button(panel, "PauseRetry", {actionX, 45.0f}, size, "pause.retry",
              [pause] { pause->onClick_RetryingMission(); });
    // Its caption says "RESPAWN" or "ABORT MISSION", written when the dialog opens.
    engine::Button* respawn = W::Button(panel, "PauseRespawn", {actionX, -10.0f}, size, "",
                                        [pause] { pause->onClick_Retry(); });
    // The button gets an empty caption of its own, and this separate text is what PauseGui
    // rewrites. Its font size is 45 % of the height, 46 * 0.45 = 20.7, cut to 20.
    engine::Text* caption =
        W::Field(respawn->gameObject(), "Text", {}, size, static_cast<int>(size.y * 0.45f));
    caption->SetFontStyle(engine::FontStyle::Bold);
    pause->textRespawn = caption;
    W::Button(panel, "PauseGarage", {actionX, -65.0f}, size, "pause.garage",
              [pause] { pause->onClick_Garage(); });
    W::Button(panel, "PauseHome", {actionX, -120.0f}, size, "pause.home",
              [pause] { pause->onClick_Home(); });
}

void PauseDialogBuilder::BuildOptions(GameObject* panel, PauseGui* pause) {
    BuildControlModes(panel, pause);
    pause->optLefthand = LeftHandToggle(panel);
    // The handlers ignore the value passed in and read the widget themselves through PauseGui, so
    // the widget reference has to be stored before the first event.
    pause->optLefthand->onValueChanged.AddListener(
        [pause](bool) { pause->onClickOptionLefthand(); });
    pause->textQuality = W::Field(panel, "QualityText", {optionX, -70.0f}, {260.0f, 34.0f}, 20);
    pause->sliderQuality = QualitySlider(panel);
    pause->sliderQuality->onValueChanged.AddListener([pause](float) { pause->onClick_Quality(); });
    W::Button(panel, "PauseControls", {optionX, -168.0f}, {230.0f, 36.0f}, "pause.controls",
              [pause] { pause->onClick_Controls(); });
}

void PauseDialogBuilder::BuildControlModes(GameObject* panel, PauseGui* pause) {
    pause->textControl = W::Field(panel, "ControlText", {optionX, 120.0f}, {260.0f, 34.0f}, 20);
    pause->ctrlGyro1 = W::SpriteOf("dialogs/ctrlGyro1");
    pause->ctrlGyro2 = W::SpriteOf("dialogs/ctrlGyro2");
    pause->ctrlButton1 = W::SpriteOf("dialogs/ctrlButton1");
    pause->ctrlButton2 = W::SpriteOf("dialogs/ctrlButton2");
    pause->ctrlWheel1 = W::SpriteOf("dialogs/ctrlWheel1");
    pause->ctrlWheel2 = W::SpriteOf("dialogs/ctrlWheel2");
    const engine::Vector2 size{66.0f, 66.0f};
    // Makes one picture button of the row, dx away from the column's centre, and returns its image
    // so that SelectControl can swap the sprite. At 66 wide and 80 apart the pictures keep a gap
    // of 14.
    auto mode = [&](const char* name, float dx, std::function<void()> onClick) {
        engine::Button* button =
            W::Button(panel, name, {optionX + dx, 60.0f}, size, "", std::move(onClick));
        auto* image = button->gameObject()->GetComponent<engine::Image>();
        // A white tint leaves the sprite's own colours as they are.
        image->SetColor(engine::Color::white());
        return image;
    };
    pause->imgCtrlGyro = mode("CtrlGyro", -80.0f, [pause] { pause->onClick_ControlGyro(); });
    pause->imgCtrlButton = mode("CtrlButtons", 0.0f, [pause] { pause->onClick_ControlButton(); });
    pause->imgCtrlWheel = mode("CtrlWheel", 80.0f, [pause] { pause->onClick_ControlWheel(); });
}
