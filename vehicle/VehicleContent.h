#pragma once

// Registers the player cars "car/Car1" ... "car/Car10" with the resources. They are built on
// the city's car models and tyres, so the world's content must be registered too before one
// is instanced.
void RegisterVehicleContent();
