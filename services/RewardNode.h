#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The channel SDK's receiver: lives for the whole process and passes a fully watched video on
// to the channel services of the current scene.
class RewardNode : public engine::Behaviour {
public:
    static inline engine::Ref<RewardNode> instance;

    void Awake() override;
    void OnDestroy() override;

    void RewardSuccess();
    void VideoClosed();
};
