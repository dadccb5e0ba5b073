/*
 * Draws a row of immediate-mode buttons for picking and launching a call by hand. Each button is
 * drawn and tested in one statement, so a press acts at once on nbmission, the number the label
 * shows and "GO" passes on.
 */
#include "missions/DispatchTestPanel.h"

#include <string>

#include "core/Config.h"
#include "engine/core/Screen.h"
#include "engine/math/Rect.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GUI.h"
#include "missions/PoliceCity.h"

void DispatchTestPanel::Draw(PoliceCity& dispatcher) {
    if (Config::guiskin) engine::GUI::skin = Config::guiskin.get();
    const int previousDepth = engine::GUI::depth;
    // The depth is shared by all GUI drawing, so the previous value is put back at the end.
    engine::GUI::depth = depth;
    const float width = static_cast<float>(engine::Screen::width());
    const float w = width * buttonShare;
    const float h = w * heightShare;
    const float x = width / 3.0f;
    // On a screen 900 wide a cell is 90 by 27, and the five cells run from 300 to 750.
    auto cell = [&](int k) { return engine::Rect(x + w * static_cast<float>(k), 0.0f, w, h); };
    if (engine::GUI::Button(cell(0), "--")) --dispatcher.nbmission;
    engine::GUI::Label(cell(1), std::to_string(dispatcher.nbmission), "GameLabelMission");
    if (engine::GUI::Button(cell(2), "++")) ++dispatcher.nbmission;
    if (engine::GUI::Button(cell(3), "GO")) dispatcher.LaunchInstruction(dispatcher.nbmission);
    if (engine::GUI::Button(cell(4), "Reset")) engine::PlayerPrefs::DeleteAll();
    engine::GUI::depth = previousDepth;
}
