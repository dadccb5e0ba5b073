#pragma once

#include <memory>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

// The city's screen furniture, as scene objects: the free-driving canvas "CanvasDrift", the
// canvas "CanvasControls" with the control layer "GuiControl" (Config::AllControl) and its
// "AllControls" (the pads, the drive buttons, the lights button and the map button with the
// minimap), and the toast. The dialogs
// ("GuiManager", "PauseBox") are built beside it by the missions' dialog builder.
// Call it inside a construction scope, as a scene builder runs, so that every part wakes up
// once the whole HUD exists.
class CityHudBuilder {
public:
    CityHudBuilder() = delete;

    // `minimap` is the whole map's picture (null: the map panel draws nothing). Returns the
    // "CanvasDrift" root.
    static engine::GameObject* Build(std::shared_ptr<engine::Sprite> minimap);
    // The panel a star shows when it pays: its own canvas with the two lines of a FindBonus.
    static engine::GameObject* BonusPanel();
    // The message line (Config::myToast) on its own canvas over everything; the garage has one too.
    static void BuildToast();

private:
    static engine::GameObject* BuildControls(engine::GameObject* canvas);
    static void BuildPads(engine::GameObject* allControls);
    static void BuildMap(engine::GameObject* allControls, std::shared_ptr<engine::Sprite> minimap);
};
