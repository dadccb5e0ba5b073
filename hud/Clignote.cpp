/*
 * Blinks a material's colour through a delayed call that renews itself. Warn1 flips `trigger`,
 * sets the colour and schedules the next flip; once isWarning is false, a pending call returns
 * without scheduling another.
 */
#include "hud/Clignote.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

void Clignote::Start() {
    trigger = false;
    objRenderer = GetComponent<engine::Renderer>();
    if (!objRenderer) engine::Debug::LogWarning("Clignote: no renderer on \"" + name() + "\"");
    if (isWarning) Warn1();
}

void Clignote::setWarning(bool on) {
    isWarning = on;
    if (on) {
        // Drops the pending flip; otherwise a repeated setWarning(true) would start a second chain
        // of calls beside the first.
        CancelInvoke("Warn1");
        Warn1();
    } else {
        SetColor(engine::Color::white());
    }
}

void Clignote::Warn1() {
    if (!isWarning) return;
    const bool wasOn = trigger;
    trigger = !trigger;
    SetColor(wasOn ? engine::Color::white() : colorWarn);
    Invoke("Warn1", wasOn ? whiteSeconds : warnSeconds, &Clignote::Warn1);
}

void Clignote::SetColor(const engine::Color& color) {
    if (!objRenderer) return;
    if (const auto material = objRenderer->material()) material->SetColor(color);
}
