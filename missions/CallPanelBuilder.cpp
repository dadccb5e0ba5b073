/*
 * Builds the on-screen parts of a call and hands their references to the components that drive
 * them. Build makes the canvas, adds CanvasMission and fills its fields from the coin plate and
 * the call panel. The arrow and the reward buttons are made separately and start hidden.
 * BuildRewardButtons looks for the canvas by name, so Build should run before it for both to share
 * one. Button handlers look up their target at the moment of the click and hold no pointer to it.
 */
#include "missions/CallPanelBuilder.h"

#include "core/Config.h"
#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/UIActive.h"
#include "missions/ArrestBeacon.h"
#include "missions/ArrestationMain.h"
#include "missions/GoAMain.h"
#include "missions/ReachSpeed.h"
#include "missions/CanvasMission.h"
#include "missions/DialogWidgets.h"
#include "missions/ManageMission.h"
#include "missions/MissionIcons.h"
#include "missions/PoliceCity.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// These tints are applied over the default look of the widgets after each one is created.
const engine::Color acceptColor{0.1f, 0.6f, 0.2f, 1.0f};
const engine::Color refuseColor{0.7f, 0.12f, 0.1f, 1.0f};
const engine::Color barColor{0.2f, 0.8f, 1.0f, 1.0f};
const engine::Color alarmRed{1.0f, 0.25f, 0.2f, 1.0f};

// Anchored to the top of its canvas, `y` below the top edge (virtual units).
void PinToTop(GameObject* node, float x, float y) {
    // The widget is created with an empty position first; the anchors and the position set here
    // decide where it ends up. The minus sign turns a distance below the edge into an upward
    // coordinate: y = 22 becomes -22.
    engine::RectTransform* rect = engine::RectTransform::Of(node);
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetAnchoredPosition({x, -y});
}

// Anchored to the top-right corner of its canvas, `x` and `y` from it (virtual units).
void PinToTopRight(GameObject* node, float x, float y) {
    // Both distances are negated, since the screen lies to the left of and below this corner:
    // (164, 90) becomes (-164, -90).
    engine::RectTransform* rect = engine::RectTransform::Of(node);
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetAnchoredPosition({-x, -y});
}

// The dispatcher is read from Config at click time, so the button can be built before it exists,
// and a click without one does nothing.
void DispatcherAccept() {
    if (PoliceCity* dispatcher = Config::myPoliceDrift.get()) dispatcher->OnClickAcceptMission();
}

void DispatcherRefuse() {
    if (PoliceCity* dispatcher = Config::myPoliceDrift.get()) dispatcher->OnClickRefuseMission();
}

// Unlike the dispatcher's answers, a missing reward panel is logged, so a button that seems dead
// leaves a trace.
void RewardCoin() {
    if (UIActive* rewards = UIActive::Find()) {
        rewards->RewardCoin();
    } else {
        engine::Debug::LogWarning("CallPanelBuilder: no reward panel for the coin offer");
    }
}

// Same lookup for the speed offer; UIActive decides what the reward does.
void RewardSpeed() {
    if (UIActive* rewards = UIActive::Find()) {
        rewards->RewardSpeed();
    } else {
        engine::Debug::LogWarning("CallPanelBuilder: no reward panel for the speed offer");
    }
}

// Same lookup for the free car, with its own warning text so the log tells which offer was
// pressed.
void RewardCars() {
    if (UIActive* rewards = UIActive::Find()) {
        rewards->RewardCars();
    } else {
        engine::Debug::LogWarning("CallPanelBuilder: no reward panel for the free car");
    }
}

// Each kind of mission has its own time button because each has its own running instance to
// extend. With no arrest running, the click is ignored.
void ArrestExtraTime() {
    if (ArrestationMain* arrest = ArrestationMain::Instance.get()) arrest->gettime();
}

// Reaches the drive to a goal, and does nothing when no such mission exists.
void GoalExtraTime() {
    if (GoAMain* goal = GoAMain::Instance.get()) goal->GetTime();
}

// Reaches the speed run, and does nothing when no such mission exists.
void SpeedExtraTime() {
    if (ReachSpeed* run = ReachSpeed::Instance.get()) run->GetTime();
}

}  // namespace

// The name matters: BuildRewardButtons finds the canvas by this same text.
GameObject* CallPanelBuilder::Canvas() {
    return DialogWidgets::ScaledCanvas(nullptr, "CanvasMission", sortingOrder);
}

// The component is added before the widgets, so its references are still unset at that moment.
// CanvasMission tests each one before use, and the two builders below fill them in.
CanvasMission* CallPanelBuilder::Build() {
    GameObject* canvas = Canvas();
    auto* panel = canvas->AddComponent<CanvasMission>();
    BuildFreeFlight(canvas, *panel);
    BuildInstruction(canvas, *panel);
    return panel;
}

// Builds the coin plate that ShowDialog(0) shows.
void CallPanelBuilder::BuildFreeFlight(GameObject* canvas, CanvasMission& panel) {
    engine::Image* plate = DialogWidgets::Panel(canvas, "FreeFlight", {}, {150.0f, 30.0f});
    // The plate only displays a number, so it lets pointer input through to whatever lies under
    // it.
    plate->SetRaycastTarget(false);
    GameObject* part = plate->gameObject();
    PinToTop(part, 0.0f, 22.0f);
    engine::Text* sign = DialogWidgets::Field(part, "Sign", {-55.0f, 0.0f}, {30.0f, 28.0f}, 18);
    sign->SetText("$");
    sign->SetColor(DialogWidgets::accentColor);
    panel.TotalCoin = DialogWidgets::Field(part, "TotalCoin", {12.0f, 0.0f}, {110.0f, 28.0f}, 18);
    panel.FreeFlight = part;
}

// Builds the panel that ShowDialog(1) shows. The message and the analysis line with its bar
// overlap in the middle of the plate; CanvasMission keeps them apart by emptying one text and
// hiding the bar before the other appears.
void CallPanelBuilder::BuildInstruction(GameObject* canvas, CanvasMission& panel) {
    engine::Image* plate = DialogWidgets::Panel(canvas, "Instruction", {}, {380.0f, 210.0f});
    GameObject* call = plate->gameObject();
    PinToTop(call, 0.0f, 150.0f);
    engine::Text* header =
        DialogWidgets::Field(call, "Header", {-150.0f, 84.0f}, {70.0f, 34.0f}, 26);
    header->SetText("911");
    header->SetColor(alarmRed);
    header->SetFontStyle(engine::FontStyle::Bold);
    panel.call911Title = DialogWidgets::Field(call, "Title", {30.0f, 84.0f}, {290.0f, 30.0f}, 19);
    panel.call911Title->SetFontStyle(engine::FontStyle::Bold);
    panel.call911CashPrice =
        DialogWidgets::Field(call, "Reward", {30.0f, 58.0f}, {290.0f, 24.0f}, 16);
    panel.call911Explication = DialogWidgets::Field(call, "Message", {0.0f, 0.0f}, {350.0f, 80.0f},
                                                    14, engine::TextAnchor::UpperLeft);
    panel.call911AnalyseData =
        DialogWidgets::Field(call, "Analyse", {0.0f, 20.0f}, {350.0f, 28.0f}, 18);
    // The bar sits inside its own node, so switching that node off hides the whole progress
    // display at once.
    GameObject* progress = DialogWidgets::Node(call, "Progress", {0.0f, -12.0f}, {300.0f, 14.0f});
    engine::Image* bar = DialogWidgets::Panel(progress, "Bar", {}, {300.0f, 14.0f}, barColor);
    // The filled type is what lets the bar grow by its fill amount: at 0.5 it covers 150 of its
    // 300 units, from one side.
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    panel.ProgresseBar = bar;
    panel.Progress = progress;
    panel.audioTypeWriter = DialogWidgets::Sound(call, engine::AudioClipSynth::Typing());
    // The sound repeats for as long as letters are being typed, and CanvasMission stops it after
    // the last one.
    panel.audioTypeWriter->SetLoop(true);
    BuildAnswers(call, panel);
    panel.Instruction = call;
}

// Real buttons, found by name, so the autoplay driver answers a call as a player does.
void CallPanelBuilder::BuildAnswers(GameObject* call, CanvasMission& panel) {
    // The caption stays empty because the label changes every second; RefreshTimeAccept writes it
    // into the separate text below. The refuse button has a fixed caption and can use a language
    // key.
    engine::Button* accept = DialogWidgets::Button(call, "btAccept", {-90.0f, -76.0f},
                                                   {160.0f, 40.0f}, "", DispatcherAccept);
    accept->targetGraphic()->SetColor(acceptColor);
    panel.txtAccept = DialogWidgets::Field(accept->gameObject(), "Text", {}, {160.0f, 40.0f}, 18);
    panel.txtAccept->SetFontStyle(engine::FontStyle::Bold);
    engine::Button* refuse = DialogWidgets::Button(
        call, "btRefuse", {90.0f, -76.0f}, {160.0f, 40.0f}, "call.refuse", DispatcherRefuse);
    refuse->targetGraphic()->SetColor(refuseColor);
    panel.btAccept = accept->gameObject();
    panel.btRefuse = refuse->gameObject();
}

// Returns the arrow inactive and with its image disabled, so both have to be switched on before it
// can be seen.
ArrestBeacon* CallPanelBuilder::BuildArrestBeacon() {
    // On the driving HUD, so dialogs hide it with the rest of the HUD; in pixel units.
    GameObject* hud = GameObject::Find("CanvasDrift");
    // Without the driving HUD the arrow gets a plain canvas of its own, so the beacon's canvas
    // reference is filled in either case.
    if (!hud) {
        hud = GameObject::Create("CanvasArrestBeacon");
        hud->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    }
    GameObject* arrow = DialogWidgets::Node(
        hud, "ArrestBeacon", {}, {ArrestBeacon::indicatorSize, ArrestBeacon::indicatorSize});
    // Anchored to the lower-left corner, so the arrow's position counts from there.
    engine::RectTransform::Of(arrow)->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    auto* image = arrow->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetEnabled(false);
    auto* beacon = arrow->AddComponent<ArrestBeacon>();
    // The sprites are chosen by index, and the middle entry is deliberately empty: that status has
    // no arrow picture.
    beacon->alertSpriteStatus = {MissionIcons::EdgeArrow(false), nullptr,
                                 MissionIcons::EdgeArrow(true)};
    beacon->canvas = hud->GetComponent<engine::Canvas>();
    arrow->SetActive(false);
    return beacon;
}

// Creates the six buttons from one table, stores each in the manager's field and leaves them
// hidden.
void CallPanelBuilder::BuildRewardButtons(ManageMission& manager) {
    GameObject* canvas = GameObject::Find("CanvasMission");
    // Falls back to a bare canvas, without a CanvasMission component, when the call panel has not
    // been built.
    if (!canvas) canvas = Canvas();
    struct Offer {
        const char* name;
        const char* caption;  // key in the language table
        void (*action)();
        engine::Ref<GameObject>* field;
    };
    const Offer offers[] = {
        {"CoinButton", "offer.coins", RewardCoin, &manager.CoinButton},
        {"SpeedButton", "offer.speed", RewardSpeed, &manager.SpeedButton},
        {"CarButton", "offer.car", RewardCars, &manager.CarButton},
        {"GetTimeButton", "offer.time", ArrestExtraTime, &manager.GetTimeButton},
        {"GetTimeButton2", "offer.time", GoalExtraTime, &manager.GetTimeButton2},
        {"GetTimeButton3", "offer.time", SpeedExtraTime, &manager.GetTimeButton3},
    };
    // Two by two under the minimap, high enough that the suspect's arrow, which settles at
    // mid-height of the screen's edge, stays clear of them.
    int place = 0;
    for (const Offer& offer : offers) {
        // The handler outlives this local table, so it keeps a copy of the function pointer and no
        // reference to the row.
        const auto action = offer.action;
        engine::Button* button = DialogWidgets::Button(canvas, offer.name, {}, {96.0f, 30.0f},
                                                       offer.caption, [action] { action(); });
        // Coins land at (164, 90), speed at (60, 90), the car at (164, 128), and the three time
        // offers at (60, 128). With buttons of 96 by 30, that leaves gaps of 8 units both ways.
        PinToTopRight(button->gameObject(), place % 2 == 0 ? 164.0f : 60.0f,
                      place < 2 ? 90.0f : 128.0f);
        button->gameObject()->SetActive(false);
        *offer.field = button->gameObject();
        // The time offers share one place: only one kind of mission runs at a time.
        const bool own = offer.field == &manager.CoinButton ||
                         offer.field == &manager.SpeedButton || offer.field == &manager.CarButton;
        // Only the first three rows advance the place, so it stays at 3 for all the time offers.
        if (own) ++place;
    }
}
