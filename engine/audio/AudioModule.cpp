/*
 * Opens the chosen output, then advances the active sources at frame begin and passes them to the
 * output at frame end.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

AudioModule::AudioModule(Settings settings) {
    // These settings are static and would otherwise carry over from an earlier module.
    AudioListener::ResetGlobals();
    switch (settings.output) {
        case Output::Device:
            device_ = AudioDevice::Open(settings.deviceName);
            break;
        case Output::Loopback:
            device_ = AudioDevice::OpenLoopback(settings.loopbackFrequency);
            break;
        case Output::None:
            Debug::Log("Audio: sound off, playing silently");
            break;
    }
    // Comes after the device because AudioOutput queries OpenAL as it is built, which needs a
    // current context.
    if (device_) output_ = std::make_unique<AudioOutput>();
}

void AudioModule::OnFrameBegin() {
    if (AudioListener::pause()) return;
    const double seconds = Time::unscaledDeltaTime();
    for (AudioSource* source : AudioSource::active()) source->Advance(seconds);
}

void AudioModule::OnFrameEnd() {
    if (output_) output_->Sync(AudioSource::active());
}

}  // namespace engine
