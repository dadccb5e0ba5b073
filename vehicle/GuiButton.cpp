/*
 * Turns a release inside the zone into a tap for PlayerMove.
 */
#include "vehicle/GuiButton.h"

#include "vehicle/PlayerMove.h"

void GuiButton::OnRelease(bool inside) {
    if (inside) Tap();
}

void GuiButton::Tap() {
    if (PlayerMove* move = PlayerMove::Player()) move->Breaks();
}
