/*
 * Holds the global pause flag and volume, and a list of enabled listeners in the order they were
 * enabled. Disabling the newest one hands hearing back to the one enabled before it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
    if (std::isfinite(volume) && volume >= 0.0f && volume <= 1.0f) {
        volume_ = volume;
        return;
    }
    // 2.5 becomes 1 and -0.5 becomes 0, but either infinity becomes 1, like a NaN.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    Debug::LogWarning("AudioListener: volume " + std::to_string(volume) + " out of range, using " +
                      std::to_string(volume_));
}

void AudioListener::ResetGlobals() {
    pause_ = false;
    volume_ = 1.0f;
}

std::vector<AudioListener*>& AudioListener::Enabled() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

AudioListener* AudioListener::current() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

void AudioListener::OnEnable() {
    Enabled().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace engine
