#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

namespace {

std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// Clips samples into -1..1 and silences non-numbers; true when anything had to change.
bool Sanitise(std::vector<float>& samples) {
    bool changed = false;
    for (float& s : samples) {
        const float fixed = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        changed = changed || fixed != s;
        s = fixed;
    }
    return changed;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      data_(std::move(data)),
      id_(NextId()) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
    if (channels != 1 && channels != 2) {
        Debug::LogError("AudioClip " + name + ": " + std::to_string(channels) +
                        " channels, only 1 or 2 are supported");
        return nullptr;
    }
    if (frequency < 1) {
        Debug::LogError("AudioClip " + name + ": frequency " + std::to_string(frequency) + " Hz");
        return nullptr;
    }
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        Debug::LogWarning("AudioClip " + name + ": incomplete last frame dropped");
        samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    }
    if (Sanitise(samples)) {
        Debug::LogWarning("AudioClip " + name + ": samples outside -1..1 clipped");
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels, int frequency,
                                                std::span<const std::int16_t> samples) {
    std::vector<float> data(samples.size());
    std::transform(samples.begin(), samples.end(), data.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    return Create(std::move(name), channels, frequency, std::move(data));
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    std::vector<std::int16_t> out(data_.size());
    std::transform(data_.begin(), data_.end(), out.begin(), [](float s) {
        return static_cast<std::int16_t>(
            std::lround(std::clamp(s * 32768.0f, -32768.0f, 32767.0f)));
    });
    return out;
}

}  // namespace engine
