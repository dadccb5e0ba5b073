#pragma once

namespace engine {
class Scene;
}

// The mini-game's scene "Main": start-up, the flow, the interface, the sound and the camera rig.
// Its manager loads the level scene on top.
class MainScene {
public:
    static constexpr const char* name = "Main";
    // Half the view's height, in world units.
    static constexpr float viewSize = 6.0f;

    static void Build(engine::Scene& scene);

private:
    static void AddSound();
    static void AddCamera();
};
