#pragma once

#include <memory>

namespace engine {
class Texture2D;
}

// The dashboard's pictures, painted in code at 256 x 50 (drawn at 45 %): the speed plate
// ("hud/speedPlate"), the fuel gauge's frame with its window ("hud/fuelGauge") and its fill
// ("hud/fuelFill"); and the mission-list button, plain ("hud/missionNormal") and lit
// ("hud/missionActive").
class DashboardPictures {
public:
    DashboardPictures() = delete;

    static constexpr int width = 256;
    static constexpr int height = 50;

    static void RegisterResources();

private:
    static std::shared_ptr<engine::Texture2D> SpeedPlate();
    static std::shared_ptr<engine::Texture2D> FuelGauge();
    static std::shared_ptr<engine::Texture2D> FuelFill();
    static std::shared_ptr<engine::Texture2D> MissionButton(bool lit);
};
