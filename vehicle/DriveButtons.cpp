/*
 * Lays transparent hold buttons over the pads as child objects. Each is placed by anchors alone,
 * given as fractions of the pad, so it keeps its half when the pad changes size.
 */
#include "vehicle/DriveButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vehicle/HoldButton.h"

namespace {

void AddButton(engine::GameObject* pad, const char* name, HoldButton::Action action,
               engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
    engine::GameObject* button = engine::GameObject::Create(name, pad->transform());
    button->SetLayer(pad->layer());
    engine::RectTransform* rect = engine::RectTransform::Of(button);
    rect->SetAnchors(anchorMin, anchorMax);
    // With no extra size and no offset the button is exactly its anchor box: (0, 0.5) to (1, 1) is
    // the pad's upper half.
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    button->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
    button->AddComponent<HoldButton>()->action = action;
}

}  // namespace

void DriveButtons::Attach(engine::GameObject* leftPad, engine::GameObject* rightPad) {
    if (leftPad) {
        AddButton(leftPad, "GasButton", HoldButton::Action::Gas, {0.0f, 0.5f}, {1.0f, 1.0f});
        AddButton(leftPad, "BrakePedal", HoldButton::Action::Brake, {0.0f, 0.0f}, {1.0f, 0.5f});
    }
    if (rightPad) {
        // The two halves meet at x = 0.5, which leaves no dead strip between left and right.
        AddButton(rightPad, "TurnLeftButton", HoldButton::Action::TurnLeft, {0.0f, 0.0f},
                  {0.5f, 1.0f});
        AddButton(rightPad, "TurnRightButton", HoldButton::Action::TurnRight, {0.5f, 0.0f},
                  {1.0f, 1.0f});
    }
}
