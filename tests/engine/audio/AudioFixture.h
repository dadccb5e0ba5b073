/*
 * Gives audio tests a running game with an audio module, a tone to play and a captured log. A test
 * makes a source with MakeSource, steps runtime_, then looks at the source, the module or log().
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// Mono at half amplitude, so it stays clear of clipping. The sample count is cut to a whole
// number: 0.5 s at 22050 Hz gives 11025.
inline std::shared_ptr<AudioClip> SineClip(double seconds, double hz = 440.0, int rate = 22050) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * i / rate));
    }
    return AudioClip::Create("sine", 1, rate, std::move(samples));
}

// A runtime with an audio module (silent unless a test asks for a device), the log captured.
class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(AudioModule::Settings settings = {AudioModule::Output::None, "", 44100}) {
        // The sink goes in before the module is made, so lines logged while opening are caught,
        // then cleared to let the test start from an empty log.
        previousSink_ =
            Debug::SetSink([this](LogLevel, std::string_view line) { log_.emplace_back(line); });
        audio_ = runtime_.AddModule(std::make_unique<AudioModule>(std::move(settings)));
        log_.clear();
    }
    // Must come before the members are destroyed: runtime_ is declared first and so goes last,
    // when log_ no longer exists to take its lines.
    ~AudioFixture() override { Debug::SetSink(previousSink_); }

    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const std::string& name = "speaker") {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
    const std::vector<std::string>& log() const { return log_; }

    Runtime runtime_;
    // Not owned here; the module was handed to runtime_.
    AudioModule* audio_ = nullptr;

private:
    Debug::Sink previousSink_;
    std::vector<std::string> log_;
};

}  // namespace engine
