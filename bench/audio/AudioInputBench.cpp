// Per-frame costs of the audio and input back-ends: the simulated clock alone (headless), the
// clock plus mirroring into a loopback OpenAL device, and the input module's frame step.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/AudioClipSynth.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

namespace engine {
namespace {

// A city's worth of engine sounds: looping, 3D, each car moving a little every frame.
void AudioFrame(benchmark::State& state, AudioModule::Output output) {
    Debug::SetQuiet(true);
    Runtime runtime;
    auto* audio =
        runtime.AddModule(std::make_unique<AudioModule>(AudioModule::Settings{output, "", 44100}));
    if (output == AudioModule::Output::Loopback && !audio->audible()) {
        state.SkipWithError("no loopback device");
        return;
    }
    auto hum = AudioClipSynth::EngineHum();
    std::vector<AudioSource*> cars;
    for (int i = 0; i < state.range(0); ++i) {
        auto* source = GameObject::Create("car")->AddComponent<AudioSource>();
        source->SetClip(hum);
        source->SetLoop(true);
        source->SetSpatialBlend(1.0f);
        source->transform()->SetPosition({static_cast<float>(i), 0.0f, 10.0f});
        source->Play();
        cars.push_back(source);
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.1f;
        for (AudioSource* car : cars) {
            car->transform()->SetPosition({x, 0.0f, 10.0f});
            car->SetPitch(1.0f + 0.5f * std::fmod(x, 1.0f));
        }
        audio->OnFrameBegin();
        audio->OnFrameEnd();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_AudioFrameHeadless(benchmark::State& state) {
    AudioFrame(state, AudioModule::Output::None);
}
void BM_AudioFrameLoopback(benchmark::State& state) {
    AudioFrame(state, AudioModule::Output::Loopback);
}
BENCHMARK(BM_AudioFrameHeadless)->Arg(10)->Arg(100);
BENCHMARK(BM_AudioFrameLoopback)->Arg(10)->Arg(100);

void BM_SynthesiseAllClips(benchmark::State& state) {
    for (auto _ : state) {
        for (std::string_view name : AudioClipSynth::Names()) {
            benchmark::DoNotOptimize(AudioClipSynth::Make(name));
        }
    }
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

// Ten fingers sliding and a held key: the busiest input a phone gives in one frame.
void BM_InputFrameTenFingers(benchmark::State& state) {
    InputModule input;
    for (int finger = 0; finger < 10; ++finger) Input::InjectTouchBegin(finger, {0.0f, 0.0f});
    Input::InjectKeyDown(KeyCode::W);
    float x = 0.0f;
    for (auto _ : state) {
        x += 1.0f;
        for (int finger = 0; finger < 10; ++finger) Input::InjectTouchMove(finger, {x, 10.0f});
        input.OnFrameBegin();
        benchmark::DoNotOptimize(Input::touchCount());
    }
}
BENCHMARK(BM_InputFrameTenFingers);

}  // namespace
}  // namespace engine
