/*
 * Builds two canvases: one with the views and popups, and a separate one for the fade. The MainUI
 * component is created first, because the helpers hang everything on its canvas and GameView
 * stores the length text and the hold controls in it. Buttons made by Named pass their own object
 * name to MainUI::Button_Clicked, so the name is also the command. Items that belong to a corner
 * or an edge are first made at the origin and then pinned to their anchor.
 */
#include "minigame/MainUIBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigame/ControlButton.h"
#include "minigame/MainUI.h"
#include "minigame/MiniGameArt.h"
#include "minigame/TransitionItem.h"
#include "missions/DialogWidgets.h"

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Vector2 buttonSize{200.0f, 64.0f};
constexpr Vector2 cornerSize{130.0f, 56.0f};

void Caption(GameObject* parent, const char* name, const std::string& key, Vector2 at, int size) {
    DialogWidgets::Label(parent, name, at, {600.0f, 60.0f}, size, key);
}

// Makes a button that bypasses Button_Clicked: the ControlButton on it carries the action. The
// panel is created at the origin just to obtain an image, and PinAt then gives it its real place.
void Hold(GameObject* parent, const char* name, ControlButton::Action action, const char* arrow,
          Vector2 anchor, Vector2 at) {
    const Vector2 size{MainUIBuilder::holdSize, MainUIBuilder::holdSize};
    engine::Image* image = DialogWidgets::Panel(parent, name, {0.0f, 0.0f}, size);
    image->SetSprite(MiniGameArt::Arrow(arrow));
    // The image colour tints the sprite, so white keeps the arrow as it was painted.
    image->SetColor(engine::Color::white());
    DialogWidgets::PinAt(image->gameObject(), anchor, at, size);
    image->gameObject()->AddComponent<ControlButton>()->action = action;
}

}  // namespace

engine::Button* MainUIBuilder::Named(GameObject* parent, const std::string& name,
                                     const std::string& key, Vector2 at) {
    // The name is captured by value, because the string passed in is often a temporary that is
    // gone by the time of a click.
    return DialogWidgets::Button(parent, name.c_str(), at, buttonSize, key, [name] {
                                     if (MainUI::Instance) MainUI::Instance->Button_Clicked(name);
                                 });
}

engine::Button* MainUIBuilder::Corner(GameObject* parent, const std::string& name,
                                      const std::string& key, Vector2 anchor, Vector2 at) {
    engine::Button* button = Named(parent, name, key, {0.0f, 0.0f});
    // Named made the button 200 x 64; this also replaces that size with the smaller 130 x 56.
    DialogWidgets::PinAt(button->gameObject(), anchor, at, cornerSize);
    return button;
}

MainUI* MainUIBuilder::Build() {
    GameObject* canvas = DialogWidgets::ScaledCanvas(nullptr, "MainUI", 10);
    auto* ui = canvas->AddComponent<MainUI>();
    // The order must follow MAIN_VIEW: the menu is 0 and the game 1.
    ui->views = {MenuView(canvas), GameView(canvas, *ui)};
    // The order must follow MAIN_POPUP, and the indices 1 and 2 below rely on it too.
    ui->popups = {Popup(canvas, "Paused", "minigame.paused"), Popup(canvas, "Result", "minigame.result"),
                  Popup(canvas, "TransferPopup", "minigame.transfer.ask")};
    // The pair is 220 apart and each button is 200 wide, which leaves 20 between them.
    Named(ui->popups[1], "Home", "minigame.home", {-110.0f, -50.0f});
    Named(ui->popups[1], "NewGame", "minigame.newgame", {110.0f, -50.0f});
    Named(ui->popups[2], "TransferReward", "minigame.transfer.watch", {-110.0f, -50.0f});
    Named(ui->popups[2], "TransferCancel", "minigame.transfer.cancel", {110.0f, -50.0f});
    AddTransition(*ui);
    return ui;
}

GameObject* MainUIBuilder::MenuView(GameObject* canvas) {
    GameObject* view = DialogWidgets::Stretched(canvas, "MenuView");
    DialogWidgets::Stretched(view, "Shade")
        ->AddComponent<engine::Image>()
        ->SetColor(engine::Color(0.02f, 0.04f, 0.1f, 0.45f));
    Caption(view, "Title", "minigame.title", {0.0f, 120.0f}, 44);
    Named(view, "Start", "minigame.start", {0.0f, 10.0f});
    Named(view, "NewGame", "minigame.newgame", {0.0f, -80.0f});
    // Back to the police game: the scene change is the button's own, not a state of the flow.
    engine::Button* back = DialogWidgets::Button(
        view, "Back", {0.0f, 0.0f}, cornerSize, "minigame.back", [] {
            if (!MainUI::Instance) return;
            MainUI::Instance->Play_Sound();
            MainUI::Instance->LoadMenuScene();
        });
    // The offset leads to the button's lower left corner: 72 down less its height of 56 leaves a
    // margin of 16 at the top, the same as at the left.
    DialogWidgets::PinAt(back->gameObject(), {0.0f, 1.0f}, {16.0f, -72.0f}, cornerSize);
    return view;
}

GameObject* MainUIBuilder::GameView(GameObject* canvas, MainUI& ui) {
    GameObject* view = DialogWidgets::Stretched(canvas, "GameView");
    Corner(view, "Home", "minigame.home", {0.0f, 1.0f}, {16.0f, -72.0f});
    // Worked out from the right edge: Reset starts at -146 and is 130 wide, so it ends 16 short of
    // the edge. Transfer starts another 130 + 16 further left, at -292.
    Corner(view, "Transfer", "minigame.transfer", {1.0f, 1.0f}, {-292.0f, -72.0f});
    Corner(view, "Reset", "minigame.reset", {1.0f, 1.0f}, {-146.0f, -72.0f});
    ui.text_Length = DialogWidgets::Field(view, "Length", {0.0f, 0.0f}, {240.0f, 48.0f}, 26);
    // Half the width of 240 to the left of the middle centres the field, and 64 less its height of
    // 48 leaves 16 above it.
    DialogWidgets::PinAt(ui.text_Length->gameObject(), {0.5f, 1.0f}, {-120.0f, -64.0f},
                         {240.0f, 48.0f});
    // Kept apart from the view so that Show_Controls can hide the hold buttons while the rest of
    // the game view stays.
    ui.controls = Controls(view);
    return view;
}

GameObject* MainUIBuilder::Controls(GameObject* view) {
    GameObject* controls = DialogWidgets::Stretched(view, "Controls");
    // The step from one button's left edge to the next, not the space between them: 100 + 24 =
    // 124, so MoveRight starts at 148.
    const float gap = holdSize + 24.0f;
    using Action = ControlButton::Action;
    Hold(controls, "MoveLeft", Action::MoveLeft, "left", {0.0f, 0.0f}, {24.0f, 24.0f});
    Hold(controls, "MoveRight", Action::MoveRight, "right", {0.0f, 0.0f}, {24.0f + gap, 24.0f});
    // The right-hand pair is measured back from the right edge: SwordLeft starts at -24 - 100 -
    // 124 = -248 and SwordRight at -124, ending 24 short of the edge.
    Hold(controls, "SwordLeft", Action::SwordLeft, "anticlockwise", {1.0f, 0.0f},
         {-24.0f - holdSize - gap, 24.0f});
    Hold(controls, "SwordRight", Action::SwordRight, "clockwise", {1.0f, 0.0f},
         {-24.0f - holdSize, 24.0f});
    return controls;
}

GameObject* MainUIBuilder::Popup(GameObject* canvas, const char* name, const char* titleKey) {
    GameObject* popup = DialogWidgets::Stretched(canvas, name);
    // The image covers the whole canvas, so the popup darkens the entire screen and not just the
    // area of its panel.
    popup->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.35f));
    DialogWidgets::Panel(popup, "Panel", {0.0f, 0.0f}, {520.0f, 260.0f});
    Caption(popup, "Title", titleKey, {0.0f, 60.0f}, 28);
    // Hidden until Show_Popup picks it. Build adds the buttons of the result and transfer popups
    // afterwards, while they are inactive.
    popup->SetActive(false);
    return popup;
}

// The fade covers everything, and takes the pointer while it is up.
void MainUIBuilder::AddTransition(MainUI& ui) {
    GameObject* canvas = DialogWidgets::ScaledCanvas(nullptr, "Transition", 100);
    ui.transition = canvas->AddComponent<TransitionItem>();
    // The image sits on a child, so switching the mask off leaves the canvas and its
    // TransitionItem active.
    ui.transition->mask = DialogWidgets::Stretched(canvas, "Mask")->AddComponent<engine::Image>();
    ui.transition->mask->SetColor(engine::Color::black());
    ui.transition->mask->gameObject()->SetActive(false);
}
