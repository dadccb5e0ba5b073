/*
 * Adds the trigger components to the world's water objects, skipping null entries and objects that
 * already carry one, so attaching twice does not make the car count twice.
 */
#include "vehicle/WaterChecks.h"

#include "vehicle/WaterExcept.h"
#include "vehicle/WaterTop.h"
#include "world/CityWorld.h"

void WaterChecks::Attach(const city::CityWorld& world) {
    for (engine::GameObject* volume : world.waterVolumes) {
        if (volume && !volume->GetComponent<WaterTop>()) volume->AddComponent<WaterTop>();
    }
    for (engine::GameObject* except : world.waterExcepts) {
        if (except && !except->GetComponent<WaterExcept>()) except->AddComponent<WaterExcept>();
    }
}
