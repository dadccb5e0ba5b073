/*
 * Answers the game's channel calls on the desktop with log lines, toasts and a simulated video.
 * openVideo either reports VideoClosed at once or hands over to VideoPlayback, which calls back
 * into VideoWatched or VideoClosed later. The settings and both receivers are static, so they do
 * not depend on any scene object.
 */
#include "channel/ChannelSdk.h"

#include <cmath>

#include "channel/ToastView.h"
#include "channel/VideoPlayback.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace channel {

void ChannelSdk::Configure(std::optional<std::string> channel) {
    // available() only tests whether a name is present, so an empty string would otherwise count
    // as a channel.
    if (channel && channel->empty()) {
        engine::Debug::LogWarning("empty channel name; running in test mode");
        channel.reset();
    }
    channel_ = std::move(channel);
}

void ChannelSdk::SetVideoSeconds(float seconds) {
    // The negated comparison also catches NaN, which compares false with everything; isfinite then
    // stops infinity, which would give a countdown with no end. Zero is accepted.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        engine::Debug::LogWarning("video length must be a number of seconds; keeping " +
                                  std::to_string(videoSeconds_));
        return;
    }
    videoSeconds_ = seconds;
}

void ChannelSdk::changeState(int state) {
    engine::Debug::Log("channel: state " + std::to_string(state));
}

void ChannelSdk::showTip(const std::string& text) {
    engine::Debug::Log("channel toast: " + text);
    ToastView::Show(text);
}

void ChannelSdk::openVideo() {
    if (videos_ == Videos::None) {
        engine::Debug::Log("channel: no video to show");
        // The close receiver runs inside this call, before openVideo returns to its caller.
        VideoClosed();
        return;
    }
    if (videos_ == Videos::Close) {
        engine::Debug::Log("channel: video closed before its end");
        VideoClosed();
        return;
    }
    engine::Debug::Log("channel: video playing");
    VideoPlayback::Play(videoSeconds_);
}

std::string ChannelSdk::getChannel() {
    return channel_.value_or("none");
}

bool ChannelSdk::getReward() {
    // Also true in Close mode: a video is offered there, but it ends unwatched.
    return videos_ != Videos::None;
}

std::string ChannelSdk::getRuanZhu() {
    return "城市巡警游戏工作室";
}

void ChannelSdk::moreGame() {
    engine::Debug::Log("channel: more games page");
}

void ChannelSdk::clickYS() {
    engine::Debug::Log("channel: privacy page");
}

void ChannelSdk::clickKF(const std::string& title, const std::string& address) {
    engine::Debug::Log("channel: dialog " + title + " " + address);
    ToastView::Show(title + " " + address);
}

void ChannelSdk::exit() {
    engine::Debug::Log("channel: exit");
    engine::Application::Quit();
}

void ChannelSdk::VideoWatched() {
    engine::Debug::Log("channel: video watched");
    // Calling an empty std::function throws, so a missing receiver is logged instead.
    if (receiver_) {
        receiver_();
    } else {
        engine::Debug::LogWarning("channel: a watched video has no receiver");
    }
}

void ChannelSdk::VideoClosed() {
    if (closeReceiver_) closeReceiver_();
}

}  // namespace channel
