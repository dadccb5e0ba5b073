#pragma once

// Registers the city scene "FreeFlight" with the HUD's and the dialogs' resources. Call once per
// process after the game core's and the world's content.
void RegisterFreeFlightContent();
