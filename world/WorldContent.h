#pragma once

// Registers the city's visual resources: the garage car models "carModel/Car1" ... "Car10",
// the tyres "tire/Tire0" ..., the reflection cubes "renderer/cuberenderer0" ..., the effects
// "Fade", "effects/WaterSplash" and "effects/StarBurst", and the map picture "map/FreeFlight".
// Call once per process, before the garage or the city loads.
void RegisterWorldContent();
