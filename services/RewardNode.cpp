/*
 * Passes the channel SDK's two video callbacks on to the current scene. One surviving node
 * registers the receivers; a call goes to the scene's Constant when there is one, and otherwise to
 * the callbacks that Keep took from the scene that left. HandOver moves those into the next
 * Constant, so a pending list sits in one place at a time.
 */
#include "services/RewardNode.h"

#include "channel/ChannelSdk.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "services/Constant.h"

void RewardNode::Awake() {
    if (instance && instance != this) {
        // Every scene brings one; the first one keeps the job.
        Destroy(gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    channel::ChannelSdk::SetRewardReceiver([] {
        if (instance) instance->RewardSuccess();
    });
    channel::ChannelSdk::SetCloseReceiver([] {
        if (instance) instance->VideoClosed();
    });
}

void RewardNode::OnDestroy() {
    // A duplicate that Awake destroyed must not unhook the receivers the first node registered.
    if (instance != this) return;
    channel::ChannelSdk::SetRewardReceiver(nullptr);
    channel::ChannelSdk::SetCloseReceiver(nullptr);
}

void RewardNode::RewardSuccess() {
    if (Constant::instance) {
        Constant::instance->InvokeRewardEvent();
        return;
    }
    if (keptRewardEvent_.empty()) {
        engine::Debug::LogWarning("a watched video arrived with no channel services in the scene");
        return;
    }
    Constant::Invoke(keptRewardEvent_);
}

void RewardNode::VideoClosed() {
    if (Constant::instance) {
        Constant::instance->InvokeClosedEvent();
    } else {
        Constant::Invoke(keptClosedEvent_);
    }
}

void RewardNode::Keep(Constant& leaving) {
    keptRewardEvent_ = std::move(leaving.rewardEvent);
    keptClosedEvent_ = std::move(leaving.closedEvent);
    // A moved-from vector may hold anything, so the clear makes sure it is empty.
    leaving.rewardEvent.clear();
    leaving.closedEvent.clear();
}

void RewardNode::HandOver(Constant& arriving) {
    arriving.rewardEvent = std::move(keptRewardEvent_);
    arriving.closedEvent = std::move(keptClosedEvent_);
    keptRewardEvent_.clear();
    keptClosedEvent_.clear();
}
