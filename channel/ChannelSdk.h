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

    // The player closes every video before its end, so none is ever reported as watched.
    static void SetPlayerClosesVideosEarly(bool closes) { closesVideosEarly_ = closes; }
    static bool playerClosesVideosEarly() { return closesVideosEarly_; }
    static void SetVideoSeconds(float seconds);
    static float videoSeconds() { return videoSeconds_; }

    // Where a fully watched video is reported (the game's reward receiver); empty for none.
    static void SetRewardReceiver(std::function<void()> receiver) {
        receiver_ = std::move(receiver);
    }

    // The activity methods.
    static void changeState(int state);
    static void showTip(const std::string& text);
    static void openVideo();
    static std::string getChannel();
    static bool getReward();
    static std::string getRuanZhu();

    // Called when a video has played to its end.
    static void VideoWatched();

private:
    static inline std::optional<std::string> channel_;
    static inline bool closesVideosEarly_ = false;
    static inline float videoSeconds_ = 2.0f;
    static inline std::function<void()> receiver_;
};

}  // namespace channel
