#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

// A simple looping animation of a widget: its scale, its alpha or an offset of its position,
// eased between `from` and `to` (alpha uses from.x and to.x). Disabling it stops the motion
// and puts the widget back as it was when the animation was enabled.
class UiAnimation : public Behaviour {
public:
    enum class Property { Scale, Alpha, Position };
    enum class Loop { PingPong, Restart, Once };

    Property property = Property::Scale;
    Loop loop = Loop::PingPong;
    Vector2 from{1.0f, 1.0f};
    Vector2 to{1.1f, 1.1f};
    float duration = 1.0f;  // seconds from `from` to `to`
    // Menus animate while the game is paused (time scale 0); HUD pulses stop with it.
    bool unscaledTime = false;
    bool smooth = true;  // ease in and out rather than move linearly

    // 0..1 along the current leg.
    float progress() const;
    void Restart() { elapsed_ = 0.0f; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply(float t);
    void SetAlpha(float alpha);
    float CurrentAlpha() const;

    float elapsed_ = 0.0f;
    Vector3 restScale_;
    Vector2 restPosition_;
    float restAlpha_ = 1.0f;
};

}  // namespace engine
