#pragma once

#include <functional>
#include <optional>
#include <string>

namespace channel {

// Desktop stand-in for the distribution channel's SDK on the device. It is there only when the
// app names a channel; otherwise the game runs in test mode and never calls it. Its toast is
// logged and shown on screen; its rewarded video plays for a short wait on the runtime's
// unscaled clock, then reports to the receiver.
class ChannelSdk {
public:
    ChannelSdk() = delete;

    // A channel name makes the SDK present and report that channel; none means test mode.
    static void Configure(std::optional<std::string> channel);
    static bool available() { return channel_.has_value(); }

    // How the desktop's videos go: watched after their wait (unless the player closes the
    // card), closed at once by the player, or not offered at all (getReward() false).
    enum class Videos { Watch, Close, None };
    static void SetVideos(Videos videos) { videos_ = videos; }
    static Videos videos() { return videos_; }
    static void SetVideoSeconds(float seconds);
    static float videoSeconds() { return videoSeconds_; }

    // Where a fully watched video is reported (the game's reward receiver); empty for none.
    static void SetRewardReceiver(std::function<void()> receiver) {
        receiver_ = std::move(receiver);
    }
    // Where a video that ended unwatched (closed early, or none to show) is reported. The
    // device's SDK says nothing then; the desktop tells the game, so its trace can show it.
    static void SetCloseReceiver(std::function<void()> receiver) {
        closeReceiver_ = std::move(receiver);
    }

    // The activity methods.
    static void changeState(int state);
    static void showTip(const std::string& text);
    static void openVideo();
    static std::string getChannel();
    static bool getReward();
    static std::string getRuanZhu();
    static void moreGame();
    static void clickYS();
    // The customer-service dialog: shown as a toast of its title and address.
    static void clickKF(const std::string& title, const std::string& address);
    // The channel's own quit: the application ends.
    static void exit();
    static int getAge() { return age_; }
    static void SetAge(int age) { age_ = age; }

    // Called when a video has played to its end, and when it ended unwatched.
    static void VideoWatched();
    static void VideoClosed();

private:
    static inline std::optional<std::string> channel_;
    static inline Videos videos_ = Videos::Watch;
    static inline float videoSeconds_ = 2.0f;
    static inline std::function<void()> receiver_;
    static inline int age_ = 8;
    static inline std::function<void()> closeReceiver_;
};

}  // namespace channel
