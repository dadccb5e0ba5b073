#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Constant;

// The channel SDK's receiver: lives for the whole process and passes a fully watched video on
// to the channel services of the current scene.
class RewardNode : public engine::Behaviour {
public:
    static inline engine::Ref<RewardNode> instance;

    void Awake() override;
    void OnDestroy() override;

    void RewardSuccess();
    void VideoClosed();

    // A video outlives the scene that asked for it: the leaving scene's channel services leave
    // their callbacks here and the next scene's take them over, so a video asked for in the
    // garage and watched in the menu still pays, once.
    void Keep(Constant& leaving);
    void HandOver(Constant& arriving);

private:
    std::vector<std::function<void()>> keptRewardEvent_;
    std::vector<std::function<void()>> keptClosedEvent_;
};
