#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

namespace engine {
class Image;
}

// The full-screen fade between views and checkpoint moves. Its object stays active; the mask
// under it is shown only while a fade runs. A new fade replaces one still running, whose
// callbacks are then dropped.
class TransitionItem : public engine::Behaviour {
public:
    static constexpr float fadeTime = 0.35f;
    static constexpr float holdTime = 0.2f;

    engine::Image* mask = nullptr;

    // Fades to black, runs `call_Middle`, holds, fades back, runs `call_Complete`.
    void Show(std::function<void()> call_Middle, std::function<void()> call_Complete);
    // From black: holds, fades back, runs `callback`.
    void Hide(std::function<void()> callback);
    bool running() const { return running_; }

private:
    engine::Coroutine ShowRoutine(std::function<void()> middle, std::function<void()> complete);
    engine::Coroutine HideRoutine(std::function<void()> callback);
    void Begin(float alpha);
    void End(const std::function<void()>& callback);
    void Stop();

    std::uint64_t routine_ = 0;
    bool running_ = false;
};
