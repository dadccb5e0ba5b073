#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/RuntimeModule.h"

namespace engine {

// Runs the sources' simulated clock at the start of each frame (unscaled time: a time scale of 0
// does not stop sound, a paused listener does) and, when a device is open, mirrors the sources
// into it at the end of the frame. Without a device everything but the sound itself is the same.
class AudioModule : public RuntimeModule {
public:
    enum class Output {
        Device,    // the sound card; silent with one log line when there is none
        Loopback,  // mixed into memory on Render, for tests
        None,      // headless: no device is opened
    };
    struct Settings {
        Output output = Output::Device;
        std::string deviceName;  // empty: the system default
        int loopbackFrequency = 44100;
    };

    AudioModule() : AudioModule(Settings{}) {}
    explicit AudioModule(Settings settings);
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    void OnFrameBegin() override;
    void OnFrameEnd() override;

    // A device is open and sound is heard.
    bool audible() const { return device_ != nullptr; }
    AudioDevice* device() const { return device_.get(); }
    const AudioOutput* output() const { return output_.get(); }

private:
    std::unique_ptr<AudioDevice> device_;
    // Declared after the device: voices and buffers go before their context does.
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace engine
