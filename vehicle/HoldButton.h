#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

// One of the four on-screen drive buttons: a finger (or the mouse) pressing its image holds the
// flag of ControllerManager, lifting it lets go.
class HoldButton : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
public:
    enum class Action { Gas, Brake, TurnLeft, TurnRight };

    Action action = Action::Gas;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    // Hidden controls drive nothing: a button hidden while held lets go.
    void OnDisable() override;

    bool held() const { return held_; }

private:
    void Send(bool down);
    bool held_ = false;
};
