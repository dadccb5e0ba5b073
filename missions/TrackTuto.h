#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Graphic;
}
class ManageDialog;

// The hint of the first two visits to the city: invisible for two seconds, faded in over a third
// of a second, removed after eight seconds, or at once when the mission list opens or the game
// pauses.
class TrackTuto : public engine::Behaviour {
public:
    static constexpr int shownVisits = 2;
    static constexpr float life = 8.0f;       // s
    static constexpr float fadeSpeed = 3.0f;  // alpha per second

    engine::Ref<ManageDialog> myDialogs;
    std::vector<engine::Ref<engine::Graphic>> allR;
    float fade = -6.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool MissionListOpen() const;
};
