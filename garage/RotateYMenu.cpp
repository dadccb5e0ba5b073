/*
 * Turns the selected transform at a rate independent of the frame rate; Awake falls back to the
 * first car only when none was selected before.
 */
#include "garage/RotateYMenu.h"

#include "engine/core/Time.h"

void RotateYMenu::Awake() {
    if (!selected_) selected_ = Car1;
}

void RotateYMenu::Update() {
    if (!selected_) return;
    selected_->Rotate({0.0f, rotationSpeedInit * engine::Time::deltaTime(), 0.0f},
                      engine::Space::World);
}

void RotateYMenu::SetCarActive(int i) {
    if (i == 0) selected_ = Car1;
    if (i == 1) selected_ = Car2;
    if (i == 2) selected_ = Car3;
}
