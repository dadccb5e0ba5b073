#pragma once

#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;

// The runtime's tweening service: it moves a widget's alpha to a value over a duration, once a
// frame on scaled time, and reports completion. A tween is a coroutine, so a game sequence awaits
// it (`co_await Tween::FadeAlpha(mask, 1, 0.35f)`) or starts it on its own behaviour; `done`, when
// given, runs at the end as well. A widget destroyed meanwhile ends the tween without `done`.
class Tween {
public:
    Tween() = delete;

    static Coroutine FadeAlpha(Ref<Graphic> graphic, float to, float duration,
                               std::function<void()> done = {});
    // The alpha `t` (0..1) of the way from `from` to `to`; linear, as fades are.
    static float AlphaAt(float from, float to, float t);
};

}  // namespace engine
