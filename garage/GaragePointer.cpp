/*
 * Reduces the first touch to press, hold and release flags for the garage, refreshed by each
 * Update. Ownership is decided when the touch begins and lasts until it ends.
 */
#include "garage/GaragePointer.h"

#include "engine/input/Input.h"
#include "engine/ui/UiModule.h"

void GaragePointer::Update() {
    pressed_ = released_ = false;
    previous_ = position_;
    const auto touches = engine::Input::touches();
    if (touches.empty()) {
        held_ = ours_ = false;
        return;
    }
    const engine::Touch& touch = touches.front();
    position_ = touch.position;
    using Phase = engine::TouchPhase;
    if (touch.phase == Phase::Began) {
        // A new press starts with no movement, not a jump from the last touch's position.
        previous_ = position_;
        ours_ = !OnWidget(position_);
        pressed_ = ours_;
    }
    const bool ending = touch.phase == Phase::Ended || touch.phase == Phase::Canceled;
    released_ = ours_ && ending;
    held_ = ours_ && !ending;
    if (ending) ours_ = false;
}

bool GaragePointer::OnWidget(engine::Vector2 screen) {
    engine::UiModule* ui = engine::UiModule::Current();
    return ui && ui->eventSystem().RaycastObject(screen) != nullptr;
}
