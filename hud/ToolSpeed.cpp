/*
 * Draws the car's speed as one centred figure near the bottom edge. Awake finds the car and the
 * GUI by object name, Start turns the screen size into a fixed label rectangle, and OnGUI reads
 * the speed afresh at each draw, showing 0.0 when there is no car.
 */
#include "hud/ToolSpeed.h"

#include <cmath>
#include <cstdio>

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "hud/ManageGUI.h"
#include "vehicle/CarPhysics.h"

void ToolSpeed::Awake() {
    if (engine::GameObject* car = engine::GameObject::Find("Player"))
        myAircraft = car->GetComponent<CarPhysics>();
    if (engine::GameObject* gui = engine::GameObject::Find("GuiControl"))
        myGui = gui->GetComponent<ManageGUI>();
}

void ToolSpeed::Start() {
    tailleTexte = static_cast<int>(std::lround(20.0f * Config::WidthRatio));
    const float size = static_cast<float>(tailleTexte);
    const float margin = myGui ? myGui->pad_32 : 0.0f;
    // The label is ten text heights wide and starts five left of the middle: with a size of 20 it
    // spans 200, from 100 left of centre to 100 right.
    rectLabel = {static_cast<float>(engine::Screen::width()) / 2.0f - 5.0f * size,
                 static_cast<float>(engine::Screen::height()) - size - 0.25f * margin, 10.0f * size,
                 size};
}

void ToolSpeed::OnGUI() {
    if (Config::guiskin) engine::GUI::skin = Config::guiskin.get();
    if (!styleFitted_) {
        engine::GUI::currentSkin().GetStyle("GameLabelSpeed").fontSize = tailleTexte;
        styleFitted_ = true;
    }
    const float speed = myAircraft ? myAircraft->Speed : 0.0f;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f", static_cast<double>(speed * Config::SpeedAdjust));
    engine::GUI::Label(rectLabel, figure, "GameLabelSpeed");
}
