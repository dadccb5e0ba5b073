#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// A group of detail objects (a block's street furniture, a park's benches) on one root, shown
// together while the player car is nearer than the preset's activation distance times
// `DistanceMult`, in the frames of a culling refresh.
class ManageObjectDetail : public engine::Behaviour {
public:
    static constexpr const char* playerName = "Player";

    engine::Ref<engine::GameObject> player;  // the player car
    bool isActive = false;
    float DistanceMult = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> allActive;

    void Start() override;
    void Update() override;

    void Refresh();

private:
    void SetAll(bool active);
};
