#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ChannelInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The game's one way to the distribution channel's SDK: state reports, toasts, rewarded videos,
// the channel name. In test mode nothing reaches the SDK and a video counts as watched at once.
class Constant : public engine::Behaviour, public ChannelInfo {
public:
    // Registered before any other component wakes up, so their Awake can already use it.
    static constexpr int ExecutionOrder = -2000;
    static inline engine::Ref<Constant> instance;

    bool isTest;  // true unless the channel's SDK is on the device; scene data may clear it
    bool bReward = true;
    std::string sChannel = "xiaomi";
    // Run when the SDK reports a fully watched video.
    std::vector<std::function<void()>> rewardEvent;
    // Run when the desktop's SDK reports a video that ended unwatched; the device's never does.
    std::vector<std::function<void()>> closedEvent;

    Constant();
    void Awake() override;
    void OnDestroy() override;

    void changeState(int state);
    void showTip(const std::string& text);
    // Grant rewards only inside `callback`: it runs when the video has been watched to its end,
    // and again on every further success report until the next openVideo.
    void openVideo(std::function<void()> callback, std::function<void()> onClosed = {});
    std::string getChannel() override;
    bool getReward();
    std::string getRuanZhu() override;
    // The channel's own pages and dialogs, for the menu's channel buttons.
    void moreGame();
    void clickYS();  // the privacy page
    void clickKF();  // the customer-service dialog: its title and the publisher's address
    void exit();     // in test mode the application quits
    int getAge();    // the age rating the badge shows

    static constexpr const char* serviceTitle = "客服邮箱";
    std::string serviceAddress = "service@citypatrol.example";
    int age = 8;  // kept from the last answer

    void InvokeRewardEvent();
    void InvokeClosedEvent();
    // Runs a copy: a callback may open the next video, which replaces the list being walked.
    static void Invoke(std::vector<std::function<void()>> callbacks);
};
