#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Sound data: interleaved PCM frames of one or two channels, kept as floats in -1..1. Clips are
// shared (std::shared_ptr) between the sources that play them; the audio back-end uploads each
// once and frees its copy when the last owner lets go.
class AudioClip {
public:
    // Null, with a log line, for a channel count other than 1 or 2 or a frequency below 1 Hz.
    // Samples outside -1..1 are clipped and non-numbers silenced, with one log line.
    static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels, int frequency,
                                                std::span<const std::int16_t> samples);
    // A clip of `frames` frames whose samples `make` gives when they are first read: its length
    // is known at once, and a run with nothing to play it on never makes them. Samples beyond
    // the frames are cut and missing ones silent, with one log line.
    static std::shared_ptr<AudioClip> CreateLater(std::string name, int channels, int frequency,
                                                  int frames,
                                                  std::function<std::vector<float>()> make);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames (samples per channel).
    int samples() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const;
    std::vector<std::int16_t> ToInt16() const;
    // Unique for the life of the process, unlike an address.
    std::uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, int channels, int frequency, int frames);

    std::string name_;
    int channels_;
    int frequency_;
    int frames_;
    mutable std::vector<float> data_;
    mutable std::function<std::vector<float>()> make_;
    std::uint64_t id_;
};

}  // namespace engine
