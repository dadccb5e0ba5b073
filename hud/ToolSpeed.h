#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"

class CarPhysics;
class ManageGUI;

// The small alternative to the dashboard: one speed figure, to a tenth, at the bottom centre of
// the screen.
class ToolSpeed : public engine::Behaviour {
public:
    engine::Ref<CarPhysics> myAircraft;  // on "Player"
    engine::Ref<ManageGUI> myGui;        // on "GuiControl"
    engine::Rect rectLabel;
    int tailleTexte = 0;

    void Awake() override;
    void Start() override;
    void OnGUI() override;

private:
    bool styleFitted_ = false;
};
