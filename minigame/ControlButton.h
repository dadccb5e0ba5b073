#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

// One of the four on-screen hold buttons of the mini-game. A pointer pressing it holds its flag
// of ControlUI; the pointer's release lets go wherever the pointer is then.
class ControlButton : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    enum class Action { MoveLeft, MoveRight, SwordLeft, SwordRight };

    Action action = Action::MoveRight;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    void Send(bool pressed) const;
};
