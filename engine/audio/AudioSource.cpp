/*
 * Keeps a sound source's play state as plain flags and positions, which Play, Stop, Pause and the
 * setters change and Advance moves on by elapsed time times pitch. Enabled sources share one list:
 * OnEnable joins it, OnDisable leaves it, and active() hands it out. Starts, stops, seeks and clip
 * changes also raise cue_, so a reader that remembers the last value can tell a jump from ordinary
 * progress. Numeric settings pass through Checked, which logs and replaces a bad value.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}

// Counts from 1, because the output's voice key uses 0 for the source's own clip.
std::uint64_t NextOneShotId() {
    static std::uint64_t next = 0;
    return ++next;
}

// A sound default for a bad setting, with a line that names the object.
float Checked(const AudioSource& source, const char* what, float value, float low, float high,
              float fallback) {
    if (std::isfinite(value) && value >= low && value <= high) return value;
    // A finite value goes to the nearer limit, while NaN or infinity takes the fallback: pitch 5
    // becomes 3, pitch NaN becomes 1.
    const float fixed = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
    Debug::LogWarning("AudioSource on " + source.name() + ": " + what + " " +
                      std::to_string(value) + " out of range, using " + std::to_string(fixed));
    return fixed;
}

}  // namespace

const std::vector<AudioSource*>& AudioSource::active() {
    return Registry();
}

void AudioSource::OnEnable() {
    Registry().push_back(this);
    if (playOnAwake_ && clip_) Play();
}

// A disabled source falls silent, as a switched-off speaker does.
void AudioSource::OnDisable() {
    Stop();
    std::erase(Registry(), this);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning("AudioSource on " + name() + ": " + what + " while disabled, ignored");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip_) {
        Debug::LogWarning("AudioSource on " + name() + ": Play without a clip");
        return;
    }
    // Resuming leaves cue_ alone, so the clip goes on from where it was held. When only one-shots
    // were paused, playing_ is false and the clip starts below.
    if (paused_ && playing_) {
        paused_ = false;
        return;
    }
    // Only a playing clip goes back to zero; a stopped one keeps a position set by SetTime.
    if (playing_) time_ = 0.0;
    paused_ = false;
    playing_ = true;
    ++cue_;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    oneShots_.clear();
    ++cue_;
}

void AudioSource::Pause() {
    // An idle source can't be paused, or the flag would hold back a later one-shot, which doesn't
    // clear it.
    if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!clip) {
        Debug::LogWarning("AudioSource on " + name() + ": PlayOneShot without a clip");
        return;
    }
    volumeScale = Checked(*this, "one-shot volume", volumeScale, 0.0f, 1.0f, 1.0f);
    oneShots_.push_back({std::move(clip), volumeScale, 0.0, NextOneShotId()});
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    playing_ = false;
    time_ = 0.0;
    clip_ = std::move(clip);
    ++cue_;
    // One-shots outlive a clip change, so their pause must hold too.
    if (oneShots_.empty()) paused_ = false;
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) {
        Debug::LogWarning("AudioSource on " + name() + ": time set without a clip, ignored");
        return;
    }
    time_ = Checked(*this, "time", seconds, 0.0f, clip_->length(), 0.0f);
    ++cue_;
}

void AudioSource::SetVolume(float volume) {
    volume_ = Checked(*this, "volume", volume, 0, 1, 1);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Checked(*this, "pitch", pitch, 0, 3, 1);
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Checked(*this, "spatial blend", blend, 0, 1, 0);
}

void AudioSource::SetDistances(float minDistance, float maxDistance) {
    minDistance_ = Checked(*this, "min distance", minDistance, 0.01f, 1e6f, 1.0f);
    // The minimum is settled first, since it is the lower limit here: distances 10 and 5 become 10
    // and 10.
    maxDistance_ = Checked(*this, "max distance", maxDistance, minDistance_, 1e6f, 500.0f);
}

void AudioSource::Advance(double seconds) {
    if (paused_) return;
    const double step = seconds * pitch_;
    if (playing_) {
        const double length = clipLength();
        time_ += step;
        // Tested first, because fmod by a zero length would give NaN.
        if (length <= 0.0) {
            playing_ = false;
            time_ = 0.0;
        } else if (time_ >= length) {
            // A finished clip reads as stopped and rewound, ready for the next Play.
            time_ = loop_ ? std::fmod(time_, length) : 0.0;
            playing_ = loop_;
        }
    }
    for (OneShot& shot : oneShots_) shot.time += step;
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->length(); });
}

}  // namespace engine
