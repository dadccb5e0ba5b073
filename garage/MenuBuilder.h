#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The scene "Menu": start-up and the channel services, the 3D decor, the menu's canvas with
// its panels and music, and, once per process, the scene-change cover.
class MenuBuilder {
public:
    MenuBuilder() = delete;

    static constexpr const char* name = "Menu";
    static constexpr int sortingOrder = 0;
    static constexpr int coverSortingOrder = 25000;  // over everything but the device's toast

    static void Build(engine::Scene& scene);

private:
    static engine::GameObject* AddMenu();
    static void AddCover();
};
