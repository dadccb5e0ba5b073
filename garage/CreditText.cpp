/*
 * Draws the credits as labels from a fixed two-language table. Every GUI pass works out font
 * sizes, line positions and language again and keeps nothing from the pass before, so a new width
 * ratio, screen size or language shows at the next one.
 */
#include "garage/CreditText.h"

#include <cmath>

#include "core/Config.h"
#include "engine/core/Screen.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "garage/GarageTexts.h"

const CreditText::Line CreditText::lines[8] = {
    {"City Patrol", "城市巡警", true, -7.0f},
    {"A police-driving game", "一款警车驾驶游戏", false, -6.0f},
    {"Made with a small C++ runtime of its own", "由自己的小型 C++ 引擎打造", false, -5.0f},
    {"Programming", "程序", true, -3.0f},
    {"The City Patrol team", "城市巡警团队", false, -2.0f},
    {"Music and sounds", "音乐与音效", true, 1.0f},
    {"Synthesised in code", "全部由代码合成", false, 2.0f},
    {"Thank you for playing", "感谢游玩", true, 5.0f},
};

void CreditText::OnGUI() {
    if (Config::guiskin) engine::GUI::skin = Config::guiskin.get();
    engine::GUISkin& skin = engine::GUI::currentSkin();
    const int titleSize = static_cast<int>(std::lround(30.0f * Config::WidthRatio));
    const int textSize = static_cast<int>(std::lround(20.0f * Config::WidthRatio));
    engine::GUIStyle& title = skin.GetStyle("CreditTitre");
    engine::GUIStyle& entry = skin.GetStyle("CreditText");
    // Both sizes go into the styles before the loop, which takes each label's height from
    // fontSize.
    title.fontSize = titleSize;
    entry.fontSize = textSize;
    // One unit of Line::offset: at WidthRatio 1 the title size is 30, a is 27, and the first line
    // at -7 is centred 189 pixels above the middle.
    const float a = 0.9f * static_cast<float>(titleSize);
    const float width = static_cast<float>(engine::Screen::width());
    const float middle = static_cast<float>(engine::Screen::height()) / 2.0f;
    const bool chinese = GarageTexts::Chinese();
    for (const Line& line : lines) {
        const engine::GUIStyle& style = line.title ? title : entry;
        const float height = static_cast<float>(style.fontSize) * 1.4f;
        engine::GUI::Label({0.0f, middle + line.offset * a - height / 2.0f, width, height},
                           engine::GUIContent(chinese ? line.zh : line.en), style);
    }
}
