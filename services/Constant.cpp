/*
 * Forwards the game's requests to ChannelSdk, or answers them locally while isTest is set. One
 * instance is registered in Awake; it exchanges state with RewardNode, taking over there and
 * leaving in OnDestroy, so that pending rewards can outlive a scene's Constant. openVideo stores
 * the callbacks, and InvokeRewardEvent or InvokeClosedEvent runs them when the outcome is
 * reported.
 */
#include "services/Constant.h"

#include "channel/ChannelSdk.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "services/RewardNode.h"

Constant::Constant() : isTest(!channel::ChannelSdk::available()) {}

void Constant::Awake() {
    if (instance && instance != this) {
        // A second one would collect reward callbacks that no success report ever reaches.
        engine::Debug::LogWarning("a second Constant on \"" + gameObject()->name() +
                                  "\" removes itself");
        Destroy(this);
        return;
    }
    instance = this;
    if (RewardNode::instance) RewardNode::instance->HandOver(*this);
}

void Constant::OnDestroy() {
    // A duplicate that removed itself also ends up here; the instance test stops it from handing
    // over its own lists in place of the real ones.
    if (instance == this && RewardNode::instance) RewardNode::instance->Keep(*this);
}

void Constant::changeState(int state) {
    engine::Debug::Log("changeState " + std::to_string(state));
    engine::Trace::Emit("channelState").Int("state", state);
    if (!isTest) channel::ChannelSdk::changeState(state);
}

void Constant::showTip(const std::string& text) {
    if (isTest) return;
    engine::Debug::Log("showTip " + text);
    channel::ChannelSdk::showTip(text);
}

void Constant::openVideo(std::function<void()> callback, std::function<void()> onClosed) {
    engine::Debug::Log("openVideo");
    // Only the latest video's callbacks are kept, so a report that arrives late cannot run those
    // of an earlier one.
    rewardEvent.clear();
    rewardEvent.push_back([callback = std::move(callback)] {
        // Calling an empty std::function throws, so a caller that passes no callback is caught
        // here.
        if (callback) callback();
    });
    closedEvent.clear();
    if (onClosed) closedEvent.push_back(std::move(onClosed));
    // Both lists are filled before this point because in test mode the reward runs inside this
    // very call: the caller's state must be ready before openVideo, and onClosed is not run.
    if (isTest) {
        InvokeRewardEvent();
    } else {
        channel::ChannelSdk::openVideo();
    }
}

std::string Constant::getChannel() {
    engine::Debug::Log("getChannel");
    // Returns "none" without touching sChannel, which therefore holds its initial value or the
    // SDK's last answer.
    if (isTest) return "none";
    sChannel = channel::ChannelSdk::getChannel();
    return sChannel;
}

bool Constant::getReward() {
    engine::Debug::Log("getReward");
    if (isTest) return false;
    bReward = channel::ChannelSdk::getReward();
    return bReward;
}

std::string Constant::getRuanZhu() {
    engine::Debug::Log("getRuanZhu");
    return isTest ? std::string() : channel::ChannelSdk::getRuanZhu();
}

void Constant::moreGame() {
    engine::Debug::Log("moreGame");
    if (!isTest) channel::ChannelSdk::moreGame();
}

void Constant::clickYS() {
    engine::Debug::Log("clickYS");
    if (!isTest) channel::ChannelSdk::clickYS();
}

void Constant::clickKF() {
    engine::Debug::Log("clickKF");
    if (!isTest) channel::ChannelSdk::clickKF(serviceTitle, serviceAddress);
}

void Constant::exit() {
    engine::Debug::Log("exit");
    if (isTest) {
        engine::Application::Quit();
    } else {
        channel::ChannelSdk::exit();
    }
}

int Constant::getAge() {
    engine::Debug::Log("getAge");
    // In test mode the stored age is returned as it is, 8 unless something has set it.
    if (!isTest) age = channel::ChannelSdk::getAge();
    return age;
}

void Constant::InvokeRewardEvent() {
    Invoke(rewardEvent);
}

void Constant::InvokeClosedEvent() {
    Invoke(closedEvent);
}

void Constant::Invoke(std::vector<std::function<void()>> callbacks) {
    for (const auto& callback : callbacks) callback();
}
