#pragma once

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The boot splash: shows the health advisory with the rights holder for the channels that ask
// for it, then loads the next scene.
class Health : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> health;  // the advisory panel, with its "Agency" text
    std::string NextScene;

    // Set by the command line (--scene): the scene to load instead of NextScene.
    static inline std::optional<std::string> nextSceneOverride;

    static constexpr float splashSeconds = 3.0f;

    void Start() override;

private:
    static bool SkipsSplash(const std::string& channel);
    void ShowAdvisory(const std::string& rightsHolder);
    std::string SceneToLoad() const;
    void LoadNextScene();
};
