#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

// A blinking warning colour on a 3D object (the end zone of a drive-to-goal mission): the warning
// colour for a second, white for 0.6 s, and again, until stopped.
class Clignote : public engine::Behaviour {
public:
    static constexpr float warnSeconds = 1.0f;
    static constexpr float whiteSeconds = 0.6f;

    bool isWarning = true;
    engine::Color colorWarn = engine::Color(1.0f, 0.2f, 0.1f, 1.0f);
    bool trigger = false;
    engine::Ref<engine::Renderer> objRenderer;

    void Start() override;

    void setWarning(bool on);

private:
    void Warn1();
    void SetColor(const engine::Color& color);
};
