#include "vehicle/GuiPad.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "vehicle/PlayerMove.h"

void GuiPad::OnPress(engine::Vector2) {
    if (PlayerMove* move = PlayerMove::Player()) move->ResetView(false);
}

// A drag to the right turns the view to the right; a drag upwards looks from lower down.
void GuiPad::OnDrag(engine::Vector2, engine::Vector2 delta) {
    PlayerMove* move = PlayerMove::Player();
    if (!move) return;
    const float perPixel =
        degreesPerScreen / static_cast<float>(std::max(engine::Screen::width(), 1));
    move->RotateView(-delta.y * perPixel, delta.x * perPixel);
}

void GuiPad::OnRelease(bool) {
    if (PlayerMove* move = PlayerMove::Player()) move->ResetView(true);
}
