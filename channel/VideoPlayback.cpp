#include "channel/VideoPlayback.h"

#include "channel/ChannelSdk.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace channel {

namespace {

engine::Ref<VideoPlayback>& Current() {
    static engine::Ref<VideoPlayback> current;
    return current;
}

}  // namespace

void VideoPlayback::Play(float seconds) {
    if (!engine::Runtime::Current()) {
        engine::Debug::LogWarning("channel: no runtime to play a video in");
        return;
    }
    if (!Current()) {
        engine::GameObject* screen = engine::GameObject::Create("ChannelVideo");
        engine::SceneManager::DontDestroyOnLoad(screen);
        Current() = screen->AddComponent<VideoPlayback>();
    }
    Current()->endTime_ = engine::Time::unscaledTimeAsDouble() + seconds;
    Current()->playing_ = true;
}

bool VideoPlayback::playing() {
    return Current() && Current()->playing_;
}

void VideoPlayback::Update() {
    if (!playing_ || engine::Time::unscaledTimeAsDouble() < endTime_) return;
    playing_ = false;
    ChannelSdk::VideoWatched();
}

}  // namespace channel
