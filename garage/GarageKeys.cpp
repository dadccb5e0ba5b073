/*
 * Turns one key command per frame into focus moves or button presses. While a close button is
 * shown, focus is kept to its panel and Back presses it instead of btBack.
 */
#include "garage/GarageKeys.h"

#include "engine/ui/Button.h"

void GarageKeys::OnDisable() {
    focus_.Focus(nullptr);
}

void GarageKeys::Update() {
    const KeyFocus::Command command = focus_.Read();
    engine::Button* close = KeyFocus::FirstShown({"btCoinClose", "btCarClose", "btFreeUnlockClose"});
    focus_.Keep(close ? KeyFocus::PanelOf(close) : nullptr,
                close ? close : KeyFocus::ShownButton("btPLAY"));
    if (command != KeyFocus::Command::Back) return focus_.Apply(command);
    if (engine::Button* back = close ? close : KeyFocus::ShownButton("btBack")) back->Press();
}
