#include "garage/CreditText.h"

#include <cmath>

#include "core/Config.h"
#include "engine/core/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"

const CreditText::Line CreditText::lines[8] = {
    {"City Patrol", true, -7.0f},
    {"A police-driving game", false, -6.0f},
    {"Made with a small C++ runtime of its own", false, -5.0f},
    {"Programming", true, -3.0f},
    {"The City Patrol team", false, -2.0f},
    {"Music and sounds", true, 1.0f},
    {"Synthesised in code", false, 2.0f},
    {"Thank you for playing", true, 5.0f},
};

void CreditText::OnGUI() {
    if (Config::guiskin) engine::GUI::skin = Config::guiskin.get();
    engine::GUISkin& skin = engine::GUI::currentSkin();
    const int titleSize = static_cast<int>(std::lround(30.0f * Config::WidthRatio));
    const int textSize = static_cast<int>(std::lround(20.0f * Config::WidthRatio));
    engine::GUIStyle& title = skin.GetStyle("CreditTitre");
    engine::GUIStyle& entry = skin.GetStyle("CreditText");
    title.fontSize = titleSize;
    entry.fontSize = textSize;
    const float a = 0.9f * static_cast<float>(titleSize);
    const float width = static_cast<float>(engine::Screen::width());
    const float middle = static_cast<float>(engine::Screen::height()) / 2.0f;
    for (const Line& line : lines) {
        const engine::GUIStyle& style = line.title ? title : entry;
        const float height = static_cast<float>(style.fontSize) * 1.4f;
        engine::GUI::Label({0.0f, middle + line.offset * a - height / 2.0f, width, height},
                           engine::GUIContent(line.text), style);
    }
}
