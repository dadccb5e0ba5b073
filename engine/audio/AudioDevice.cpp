/*
 * Opens an OpenAL device, either a sound card or one that mixes into memory, and makes a context
 * on it current. Open and OpenLoopback each fill a Handles and pass it to Start, which creates the
 * context and only then builds the AudioDevice. Handles owns what has been opened so far, so a
 * return at any failed step releases it, and callers get null. Render applies to loopback devices
 * only.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/StderrCapture.h"
#include "engine/core/Debug.h"

namespace engine {

struct AudioDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    // Order matters: a context should not be current while it is destroyed, and it must be gone
    // before its device closes. Another context that is current is left alone.
    ~Handles() {
        if (context != nullptr) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) alcCloseDevice(device);
    }
};

namespace {

// Looks up an extension function, which has to be found at run time; null when the library does
// not have it.
template <class F>
F Proc(ALCdevice* device, const char* name) {
    return reinterpret_cast<F>(alcGetProcAddress(device, name));
}

}  // namespace

AudioDevice::AudioDevice(std::unique_ptr<Handles> handles, bool loopback, int frequency)
    : handles_(std::move(handles)), loopback_(loopback), frequency_(frequency) {}

// Defined here because the header only declares Handles, and the unique_ptr needs the full type to
// delete it.
AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::Open(const std::string& name) {
    auto handles = std::make_unique<Handles>();
    // OpenAL and the system's sound libraries print straight onto the console while they look
    // for a card (on a machine without one, a dozen lines); those belong in the log.
    StderrCapture captured;
    handles->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    for (const std::string& line : captured.Release()) Debug::Log("Audio: " + line);
    if (handles->device == nullptr) {
        Debug::Log(name.empty() ? "Audio: no sound device, playing silently"
                                : "Audio: no sound device \"" + name + "\", playing silently");
        return nullptr;
    }
    ALCint frequency = 0;
    // No rate was requested, so the device is asked which one it runs at.
    alcGetIntegerv(handles->device, ALC_FREQUENCY, 1, &frequency);
    return Start(std::move(handles), nullptr, false, frequency);
}

bool AudioDevice::LoopbackSupported() {
    return alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_TRUE;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int frequency) {
    if (!LoopbackSupported()) {
        Debug::Log("Audio: this OpenAL cannot mix into memory");
        return nullptr;
    }
    // Looked up without a device, since this function is what opens one.
    auto open = Proc<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    auto supported =
        Proc<LPALCISRENDERFORMATSUPPORTEDSOFT>(nullptr, "alcIsRenderFormatSupportedSOFT");
    auto handles = std::make_unique<Handles>();
    handles->render = Proc<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    handles->device = open != nullptr ? open(nullptr) : nullptr;
    // The null checks come first, so `supported` is called only when it and the device exist.
    if (handles->device == nullptr || supported == nullptr || handles->render == nullptr ||
        !supported(handles->device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Debug::Log("Audio: cannot open a loopback device at " + std::to_string(frequency) + " Hz");
        return nullptr;
    }
    // Pairs of name and value, ended by 0. The format must stay stereo float, because Render
    // passes a float buffer and counts two values a frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 0};
    return Start(std::move(handles), attributes, true, frequency);
}

std::unique_ptr<AudioDevice> AudioDevice::Start(std::unique_ptr<Handles> handles,
                                                const int* attributes, bool loopback,
                                                int frequency) {
    handles->context = alcCreateContext(handles->device, attributes);
    if (handles->context == nullptr || alcMakeContextCurrent(handles->context) != ALC_TRUE) {
        Debug::LogWarning("Audio: cannot start the sound device, playing silently");
        return nullptr;
    }
    // Set once the context is current, because the distance model belongs to the context.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(handles), loopback, frequency));
}

bool AudioDevice::Render(std::span<float> stereo) {
    // Only loopback devices have a render function. An odd size would leave half a frame, so it is
    // refused.
    if (!loopback_ || stereo.size() % 2 != 0) return false;
    // OpenAL counts in frames: 1024 floats are 512 frames.
    handles_->render(handles_->device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
    return true;
}

}  // namespace engine
