/*
 * Builds sound clips in one of two ways and hands out their samples. Create and FromInt16 check
 * the samples at once; CreateLater stores a function that data() runs at the first read, fitting
 * the result to the promised frame count before cleaning it. Both paths pass ShapeAllowed before a
 * clip is constructed and Sanitise before samples are handed out, so readers get finite values in
 * -1..1. ToInt16 reads through data() too, so it can trigger that first making.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Counting starts at 1, so 0 is not handed out; the atomic keeps ids distinct when clips are
// created on several threads.
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// Clips samples into -1..1 and silences non-numbers; true when anything had to change.
bool Sanitise(std::vector<float>& samples) {
    bool changed = false;
    for (float& s : samples) {
        const float fixed = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // A NaN differs from everything, so its replacement by 0 counts as a change as well.
        changed = changed || fixed != s;
        s = fixed;
    }
    return changed;
}

void SanitiseSaying(const std::string& name, std::vector<float>& samples) {
    if (Sanitise(samples))
        Debug::LogWarning("AudioClip " + name + ": samples outside -1..1 clipped");
}

// Has to pass before anything else: Create divides by the channel count and length() by the
// frequency.
bool ShapeAllowed(const std::string& name, int channels, int frequency) {
    if (channels != 1 && channels != 2) {
        Debug::LogError("AudioClip " + name + ": " + std::to_string(channels) +
                        " channels, only 1 or 2 are supported");
        return false;
    }
    if (frequency < 1) {
        Debug::LogError("AudioClip " + name + ": frequency " + std::to_string(frequency) + " Hz");
        return false;
    }
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, int frames)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(frames),
      id_(NextId()) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
    if (!ShapeAllowed(name, channels, frequency)) return nullptr;
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Debug::LogWarning("AudioClip " + name + ": incomplete last frame dropped");
        // Stereo with 7 samples: 7 % 2 = 1 is cut, leaving 6 samples, or 3 frames.
        samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    }
    SanitiseSaying(name, samples);
    const int frames = static_cast<int>(samples.size()) / channels;
    // The constructor is private, so std::make_shared could not call it. The name is moved only
    // here, after the log lines above have used it.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frequency, frames));
    clip->data_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateLater(std::string name, int channels, int frequency,
                                                  int frames,
                                                  std::function<std::vector<float>()> make) {
    if (!ShapeAllowed(name, channels, frequency)) return nullptr;
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), channels, frequency, std::max(frames, 0)));
    clip->make_ = std::move(make);
    return clip;
}

const std::vector<float>& AudioClip::data() const {
    if (!make_) return data_;
    // Emptying make_ before the call makes it run once, and whatever the function captured is
    // freed when the statement ends.
    data_ = std::exchange(make_, nullptr)();
    const std::size_t wanted = static_cast<std::size_t>(frames_) * channels_;
    if (data_.size() != wanted) {
        Debug::LogWarning("AudioClip " + name_ + ": " + std::to_string(data_.size()) +
                          " samples made for " + std::to_string(wanted));
        data_.resize(wanted, 0.0f);
    }
    SanitiseSaying(name_, data_);
    return data_;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels, int frequency,
                                                std::span<const std::int16_t> samples) {
    std::vector<float> data(samples.size());
    // Maps -32768 to -1 and 32767 to just under 1. Dividing by a power of two is exact in a float,
    // so ToInt16 gets the same integers back.
    std::transform(samples.begin(), samples.end(), data.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return Create(std::move(name), channels, frequency, std::move(data));
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    const std::vector<float>& samples = data();
    std::vector<std::int16_t> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
        return static_cast<std::int16_t>(
            std::lround(std::clamp(s * 32768.0f, -32768.0f, 32767.0f)));
    });
    return out;
}

}  // namespace engine
