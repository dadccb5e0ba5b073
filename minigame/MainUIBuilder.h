#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class MainUI;

// Lays out the mini-game's interface in the virtual 800 x 480 screen: the menu and game views,
// the popups, the four hold buttons and the fade. Buttons carry the names Button_Clicked takes.
class MainUIBuilder {
public:
    // Hold buttons are this many virtual units across: 150 px at 1280 x 720.
    static constexpr float holdSize = 100.0f;

    static MainUI* Build();

private:
    static engine::GameObject* MenuView(engine::GameObject* canvas);
    static engine::GameObject* GameView(engine::GameObject* canvas, MainUI& ui);
    static engine::GameObject* Controls(engine::GameObject* view);
    static engine::GameObject* Popup(engine::GameObject* canvas, const char* name,
                                     const char* titleKey);
    static engine::Button* Named(engine::GameObject* parent, const std::string& name,
                                 const std::string& key, engine::Vector2 at);
    static engine::Button* Corner(engine::GameObject* parent, const std::string& name,
                                  const std::string& key, engine::Vector2 anchor,
                                  engine::Vector2 at);
    static void AddTransition(MainUI& ui);
};
