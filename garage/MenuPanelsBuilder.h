#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine
class Menu46;
class MusicManager;
class ShowReward;

// The panels of the main menu on its canvas, bound to the menu's handlers. Every button has a
// name of its own (README's widget table), so scripted taps and the autoplay find it.
class MenuPanelsBuilder {
public:
    MenuPanelsBuilder() = delete;

    static void Build(engine::GameObject* canvas, Menu46& menu, MusicManager& music,
                      ShowReward& keys);
    // A bar the code fills (0..1), not for a finger.
    static engine::Slider* ProgressBar(engine::GameObject* parent, const char* name,
                                       engine::Vector2 at, engine::Vector2 size);

private:
    static void BuildMain(engine::GameObject* canvas, Menu46& menu, ShowReward& keys);
    static void BuildTotals(engine::GameObject* panel, Menu46& menu);
    static void BuildOptions(engine::GameObject* canvas, Menu46& menu, MusicManager& music);
    static void BuildAbout(engine::GameObject* canvas, Menu46& menu);
    static void BuildPub(engine::GameObject* canvas, Menu46& menu);
    static void BuildQuit(engine::GameObject* pub, Menu46& menu);
    static void BuildLoading(engine::GameObject* canvas, Menu46& menu);
    static void BuildPlaceholders(engine::GameObject* canvas, Menu46& menu);
};
