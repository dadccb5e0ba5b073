/*
 * Turns a release inside the minimap into a ShowMap call that reverses the map's state.
 */
#include "vehicle/GuiButtonRect.h"

#include "engine/core/GameObject.h"
#include "hud/MapGui.h"
#include "vehicle/PlayerMove.h"

// The base version is not called, as it would take the zone from the image.
void GuiButtonRect::StartMe() {
    isActive = true;
    touchZone = myRect;
}

void GuiButtonRect::OnRelease(bool inside) {
    if (inside) Tap();
}

void GuiButtonRect::Tap() {
    PlayerMove* move = PlayerMove::Player();
    if (!move) return;
    const MapGui* map = GetComponent<MapGui>();
    // A map still opening counts as open, so a second tap closes it.
    const bool open = map && (map->Step == MapGui::stepOpening || map->Step == MapGui::stepOpen);
    move->ShowMap(!open);
}
