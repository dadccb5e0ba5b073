#include "world/CitySky.h"

#include "engine/render/RenderSettings.h"

namespace city {

void CitySky::Awake() {
    engine::RenderSettings::ambientLight = {0.46f, 0.48f, 0.54f};
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::Linear;
    engine::RenderSettings::fogColor = {0.72f, 0.78f, 0.84f};
    engine::RenderSettings::fogStartDistance = 300.0f;
    engine::RenderSettings::fogEndDistance = 1400.0f;
    engine::RenderSettings::skyZenithColor = {0.30f, 0.50f, 0.82f};
    engine::RenderSettings::skyHorizonColor = {0.72f, 0.78f, 0.84f};
    engine::RenderSettings::skyGroundColor = {0.36f, 0.38f, 0.34f};
}

}  // namespace city
