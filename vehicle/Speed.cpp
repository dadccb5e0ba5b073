/*
 * Draws the speed as a label in a box a tenth of the screen wide and high, and draws nothing when
 * the object has no CarPhysics.
 */
#include "vehicle/Speed.h"

#include "engine/core/Screen.h"
#include "engine/math/Rect.h"
#include "engine/ui/GUI.h"
#include "vehicle/CarPhysics.h"

void Speed::OnGUI() {
    const CarPhysics* car = GetComponent<CarPhysics>();
    if (!car) return;
    const float w = static_cast<float>(engine::Screen::width()) / 10.0f;
    const float h = static_cast<float>(engine::Screen::height()) / 10.0f;
    engine::GUI::Label(engine::Rect(0.0f, 0.0f, w, h), "Speed : " + std::to_string(car->Speed));
}
