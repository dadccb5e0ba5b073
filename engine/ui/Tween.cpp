#include "engine/ui/Tween.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Frame times are floats summed into a double clock: a duration that is a whole number of frames
// must end on that frame, not one later.
constexpr double kSlack = 1e-5;

}  // namespace

float Tween::AlphaAt(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

Coroutine Tween::FadeAlpha(Ref<Graphic> graphic, float to, float duration,
                           std::function<void()> done) {
    if (!graphic) co_return;
    const float from = graphic->color().a;
    const double start = Time::timeAsDouble();
    const double end = start + std::max(0.0f, duration);
    while (Time::timeAsDouble() < end - kSlack) {
        co_await NextFrame{};
        if (!graphic) co_return;
        const double elapsed = Time::timeAsDouble() - start;
        graphic->SetAlpha(AlphaAt(from, to, duration > 0.0f ? float(elapsed / duration) : 1.0f));
    }
    graphic->SetAlpha(to);
    if (done) done();
}

}  // namespace engine
