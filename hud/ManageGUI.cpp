/*
 * Sets up the on-screen controls once, then answers keys and touches each frame. Awake works out
 * sizes, loads the icons, finds the controls by name, tints the pads and places everything through
 * SetControlRect, which can be run again when the hand option changes. Start then sets the first
 * lights icon and starts the minimap. Update turns bound keys into presses, while OnGUI draws the
 * pause and garage buttons. Both use the same PauseShown and GarageShown tests, so those two keys
 * work under the same conditions as the buttons.
 */
#include "hud/ManageGUI.h"

#include "core/Config.h"
#include "core/ControlBindings.h"
#include "core/KeyFocus.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hud/ControlsPage.h"
#include "hud/MapGui.h"
#include "hud/UIActive.h"
#include "missions/PauseGui.h"
#include "vehicle/GuiButton.h"
#include "vehicle/GuiButtonRect.h"
#include "vehicle/GuiPad.h"
#include "vehicle/GuiPadHorizontale.h"
#include "vehicle/GuiPadVertical.h"
#include "vehicle/GuiSteerWheel.h"

namespace {

// A missing control is logged and kept as a null reference; the code below tests for null before
// it touches a control.
engine::Ref<engine::GameObject> FindControl(const char* name) {
    engine::GameObject* control = engine::GameObject::Find(name);
    if (!control)
        engine::Debug::LogWarning(std::string("ManageGUI: no control named \"") + name + "\"");
    return control;
}

// False when the object or its widget is missing.
template <class Widget>
bool StartWidget(engine::GameObject* control) {
    // A null control and a control without this component both end in false, so callers need a
    // single test.
    Widget* widget = control ? control->GetComponent<Widget>() : nullptr;
    if (!widget) return false;
    widget->StartMe();
    return true;
}

// The steps in which the pause button is offered. stepPause is one of them, so the button still
// reaches askForPause while the game is paused.
bool IsButtonStep(int step) {
    return step == Config::stepRotation || step == Config::stepInGame ||
           step == Config::stepPause || step == Config::stepInGameButNotReady;
}

}  // namespace

void ManageGUI::Awake() {
    Config::AllControl = gameObject();
    // The order matters: TintPads and SetControlRect act on the references FindControls stores,
    // and SetControlRect passes on the sizes set here. Run too early, they would skip null
    // controls and lay out with zero sizes.
    ComputeSizes();
    LoadIcons();
    FindControls();
    TintPads();
    SetControlRect();
}

void ManageGUI::Start() {
    RefreshBreakTexture(false);
    // MapGui::StartMe reads its width from the map button's myRect, which SetControlRect has
    // filled during Awake.
    if (myMap) myMap->StartMe();
}

void ManageGUI::FindControls() {
    LeftPad = FindControl("LeftPad");
    RightPad = FindControl("RightPad");
    SteerPad = FindControl("SteerPad");
    BreakButton = FindControl("BreakButton");
    CenterPad = FindControl("CenterPad");
    MapButton = FindControl("MapButton");
    if (MapButton) myMap = MapButton->GetComponent<MapGui>();
    // PauseBox is looked up without a warning. While pauseMenu is empty, pressing pause has no
    // effect.
    if (engine::GameObject* pause = engine::GameObject::Find("PauseBox"))
        pauseMenu = pause->GetComponent<PauseGui>();
}

void ManageGUI::ComputeSizes() {
    const ControlLayout::Sizes sizes =
        ControlLayout::SizesFor({Config::WidthRatio, Config::screenDPI, Config::Tablette,
                                 Config::MiniTablette, Config::Mini});
    size_Pad = sizes.pad;
    size_OneBTX = sizes.button;
    pad_32 = sizes.margin;
}

// Icons load in order; after a failure the ones not yet loaded stay empty.
void ManageGUI::LoadIcons() {
    Break0 = engine::Resources::Load<engine::Texture2D>("img/break0");
    if (Break0) Break1 = engine::Resources::Load<engine::Texture2D>("img/break1");
    if (!Break0 || !Break1) engine::Debug::LogWarning("Loading faild");
    if (Break0) break0Sprite_ = engine::Sprite::Create(Break0);
    if (Break1) break1Sprite_ = engine::Sprite::Create(Break1);
}

void ManageGUI::TintPads() {
    const engine::Color tint(padTint, padTint, padTint, padAlpha);
    // CenterPad and MapButton keep their own colours. A null entry, or one without an Image, is
    // skipped.
    for (engine::GameObject* control :
         {LeftPad.get(), RightPad.get(), SteerPad.get(), BreakButton.get()}) {
        if (auto* image = control ? control->GetComponent<engine::Image>() : nullptr)
            image->SetColor(tint);
    }
}

void ManageGUI::SetControlRect() {
    // Screen size and Config::leftHand are read afresh, but the pad sizes are those ComputeSizes
    // left, so a change of device ratios would need that call first.
    const ControlLayout::Placement place = ControlLayout::Place(
        {size_Pad, size_OneBTX, pad_32}, static_cast<float>(engine::Screen::width()),
        static_cast<float>(engine::Screen::height()), Config::leftHand, rehausseControl);
    PlaceImage(LeftPad.get(), place.leftPad);
    PlaceImage(RightPad.get(), place.rightPad);
    PlaceImage(SteerPad.get(), place.steerPad);
    PlaceImage(BreakButton.get(), place.breakButton);
    PlaceImage(CenterPad.get(), place.centerPad);
    if (auto* map = MapButton ? MapButton->GetComponent<GuiButtonRect>() : nullptr)
        map->myRect = place.mapButton;
    // The widgets start only after their rectangles are written, and are started again on every
    // new placement.
    StartWidgets();
    // ToolBoard::Layout hangs the dashboard from the bottom edge of rectPause, so this must be set
    // before it runs.
    rectPause = place.pause;
    rectCam = place.garage;
    posXTool = 0.0f;
    size_ToolX = size_OneBTX;
    posYTool = 5.0f * Config::HeightRatio;
}

void ManageGUI::StartWidgets() {
    StartWidget<GuiPadVertical>(LeftPad.get());
    StartWidget<GuiPadHorizontale>(RightPad.get());
    StartWidget<GuiSteerWheel>(SteerPad.get());
    if (!StartWidget<GuiButton>(BreakButton.get()))
        engine::Debug::LogWarning("buttonBreak.StartMe() Faild!!");
    StartWidget<GuiPad>(CenterPad.get());
    StartWidget<GuiButtonRect>(MapButton.get());
}

// Anchored at the canvas's lower-left corner: offsets and sizes are screen pixels.
void ManageGUI::PlaceImage(engine::GameObject* control, const engine::Rect& rect) {
    if (!control) return;
    engine::RectTransform* layout = engine::RectTransform::Of(control);
    // With both anchors on one point the size delta is the full size, and the zero pivot makes the
    // position the lower-left corner: {20, 30, 200, 200} covers x 20 to 220 and y 30 to 230.
    layout->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    layout->SetPivot({0.0f, 0.0f});
    layout->SetAnchoredPosition({rect.x, rect.y});
    layout->SetSizeDelta({rect.width, rect.height});
}

void ManageGUI::RefreshBreakTexture(bool onoff) {
    auto* image = BreakButton ? BreakButton->GetComponent<engine::Image>() : nullptr;
    if (image) image->SetSprite(onoff ? break0Sprite_ : break1Sprite_);
}

// The bound keys press the buttons on the screen, and only while those can be pressed.
void ManageGUI::Update() {
    using Action = ControlBindings::Action;
    if (ControlsPage::HoldsInput()) return;
    if (PauseShown() && pauseMenu && ControlBindings::Down(Action::Pause)) {
        pauseMenu->askForPause();
        // Returning here keeps the other keys of this frame from acting once a pause has been
        // asked for.
        return;
    }
    if (GarageShown() && ControlBindings::Down(Action::Garage)) LeaveForGarage();
    if (ControlBindings::Down(Action::Lights)) TapWhenLive<GuiButton>(BreakButton.get());
    if (ControlBindings::Down(Action::Map)) TapWhenLive<GuiButtonRect>(MapButton.get());
    if (ControlBindings::Down(Action::Accept)) PressShown("btAccept");
    if (ControlBindings::Down(Action::Refuse)) PressShown("btRefuse");
}

// The call's answers show only while a call waits for one.
void ManageGUI::PressShown(const char* name) {
    if (engine::Button* button = KeyFocus::ShownButton(name)) button->Press();
}

template <class Widget>
void ManageGUI::TapWhenLive(engine::GameObject* control) {
    Widget* widget = control ? control->GetComponent<Widget>() : nullptr;
    // The widget must be enabled in the scene and also have its own isActive flag set; otherwise
    // the key is ignored.
    if (widget && widget->isActiveAndEnabled() && widget->isActive) widget->Tap();
}

bool ManageGUI::PauseShown() const {
    return IsButtonStep(Config::Step);
}

bool ManageGUI::GarageShown() const {
    // The garage is offered neither while paused nor during a mission.
    return PauseShown() && Config::Step != Config::stepPause &&
           Config::MissionStep == Config::mstepNone;
}

// The Controls page over the pause dialog must not be left by the pause button under it.
void ManageGUI::OnGUI() {
    if (Config::guiskin) engine::GUI::skin = Config::guiskin.get();
    if (!PauseShown() || ControlsPage::HoldsInput()) return;
    // GUI::Button stands first in the condition so that the button is drawn even when there is no
    // pause menu to open.
    if (engine::GUI::Button(rectPause, "", "PauseBT") && pauseMenu) pauseMenu->askForPause();
    if (GarageShown() && engine::GUI::Button(rectCam, "", "GarageBT")) LeaveForGarage();
}

void ManageGUI::LeaveForGarage() {
    UIActive::LeaveCity("Garage");
}
