/*
 * Copies the city's colours and linear fog range into the engine's scene-wide render settings when
 * the component wakes, replacing whatever look was in force until then.
 */
#include "world/CitySky.h"

#include "engine/render/RenderSettings.h"

namespace city {

void CitySky::Awake() {
    engine::RenderSettings::ambientLight = ambient;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    engine::RenderSettings::fogColor = fog;
    engine::RenderSettings::fogStartDistance = fogStart;
    engine::RenderSettings::fogEndDistance = fogEnd;
    engine::RenderSettings::skyZenithColor = zenith;
    engine::RenderSettings::skyHorizonColor = horizon;
    engine::RenderSettings::skyGroundColor = ground;
}

}  // namespace city
