#pragma once

// Registers the city scene "FreeFlight" with the HUD's resources, and, while the main menu is the
// placeholder scene, makes the menu lead straight into the city. Call once per process after the
// game core's and the world's content.
void RegisterFreeFlightContent();
