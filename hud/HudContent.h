#pragma once

// Registers the HUD's resources: the immediate-mode skin "MainGui" with the city's styles, the
// lights button icons "img/break0" (lights off) and "img/break1" (lights on), and the pictures
// of the pads, the map markers and the stars ("hud/..."). Call after the game core's content,
// whose empty skin placeholder it replaces.
void RegisterHudContent();
