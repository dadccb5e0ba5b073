#pragma once

namespace engine {
class GameObject;
}

// The menu's 3D decor behind its panels: a stage with three police cars on a turntable, a
// policeman who sometimes takes a phone call and a helicopter hovering over the scene, seen by
// the menu's camera.
class MenuDecor {
public:
    MenuDecor() = delete;

    static void Build();

private:
    static void AddCamera();
    static void AddStage();
    static void AddCars();
    static void AddPoliceman();
    static void AddHelicopter();
};
