#pragma once

#include <memory>
#include <span>
#include <string>

namespace engine {

// An open OpenAL output with its context made current: a sound card, or a loopback device that
// mixes into memory on request (deterministic, for tests). Only one is open at a time.
class AudioDevice {
public:
    // The named device, or the system default for an empty name; null with one log line when
    // there is none (no sound card, a headless machine).
    static std::unique_ptr<AudioDevice> Open(const std::string& name = "");
    // Whether this OpenAL can mix into memory.
    static bool LoopbackSupported();
    // Stereo float at `frequency` Hz; null with a log line when unsupported.
    static std::unique_ptr<AudioDevice> OpenLoopback(int frequency = 44100);

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    bool loopback() const { return loopback_; }
    int frequency() const { return frequency_; }
    // Mixes the next frames into `stereo` (interleaved left, right); loopback devices only.
    bool Render(std::span<float> stereo);

private:
    struct Handles;
    AudioDevice(std::unique_ptr<Handles> handles, bool loopback, int frequency);
    static std::unique_ptr<AudioDevice> Start(std::unique_ptr<Handles> handles,
                                              const int* attributes, bool loopback, int frequency);

    std::unique_ptr<Handles> handles_;
    bool loopback_;
    int frequency_;
};

}  // namespace engine
