#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Slider;
class Sprite;
}  // namespace engine

// The picture with a filling bar that covers every scene change for a moment. One instance
// lives for the whole process; it notices a new active scene by name, so a scene reloaded under
// the same name (the menu again after Home) and the mini-game's scene "Main" get no cover.
class LoadingShow : public engine::Behaviour {
public:
    static constexpr int steps = 25;             // of the bar
    static constexpr float stepSeconds = 0.03f;  // between two steps
    static constexpr float stepValue = 0.04f;
    static constexpr float holdSeconds = 0.5f;   // full bar, then the cover goes
    static constexpr const char* uncoveredScene = "Main";

    static inline engine::Ref<LoadingShow> Instance;

    engine::Ref<engine::GameObject> objectToActivate;
    engine::Ref<engine::Image> imageToReplace;
    std::vector<std::shared_ptr<engine::Sprite>> randomSprites;
    engine::Ref<engine::Slider> progressBar;
    std::string nowLevel;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The cover sequence; also what a button of the scene may start.
    void ActivateAndHideWithProgress();

private:
    engine::Coroutine Cover();
};
