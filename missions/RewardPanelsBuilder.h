#pragma once

namespace engine {
class GameObject;
}
class ShowReward;

// The views of the rewarded-offer panels: the free-coin and free-car panels, one persistent
// canvas over every scene (the resource "FreeGetReward"), and the unlock-key panel that the
// menu puts on its canvas.
class RewardPanelsBuilder {
public:
    RewardPanelsBuilder() = delete;

    static constexpr int sortingOrder = 40;  // over the dialogs and the celebration

    static engine::GameObject* BuildFreeGetReward();
    // The key panel under `canvas`, hidden; the component goes on `owner`, which stays active.
    static ShowReward* BuildShowReward(engine::GameObject* canvas, engine::GameObject* owner);
};
