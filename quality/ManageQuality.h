#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Material;
class Terrain;
}  // namespace engine
namespace trafficsim {
class TrafficSpawner;
}

// The graphics preset of the city ("Fps"): turns the player's choice (Config::Quality, -1 low,
// 0 normal, 1 high) into the terrain's, the camera's, the car's and the traffic's settings and
// the activation distance of culled scenery; raises the culling refresh flag once a second; and
// switches the traffic between its city and its country density around "CityCenter".
class ManageQuality : public engine::Behaviour {
public:
    // Three-value rows: low, normal, high (by Config::Quality). Two-value rows: from the level 0
    // to the level 1. Distances in metres.
    engine::Vector3 PixelError_C{180.0f, 170.0f, 120.0f};
    engine::Vector3 BaseMapDistance_C{400.0f, 400.0f, 500.0f};
    engine::Vector2 TreeDistance_C{400.0f, 900.0f};
    engine::Vector2 TreeBillboard_C{15.0f, 25.0f};
    engine::Vector2 TreeFadeBillboard_C{10.0f, 20.0f};
    engine::Vector3 GrassDistance_C{0.0f, 0.0f, 150.0f};
    engine::Vector3 CameraDistance_C{500.0f, 800.0f, 1300.0f};
    engine::Vector3 ObjectDistance_C{500.0f, 500.0f, 550.0f};
    engine::Vector3 CameraCullingSmall_C{120.0f, 140.0f, 180.0f};
    engine::Vector3 CameraCullingMedium_C{250.0f, 280.0f, 380.0f};
    engine::Vector3 CameraCullingLarge_C{450.0f, 500.0f, 600.0f};
    engine::Vector3 TrafficCarsCity_C{8.0f, 8.0f, 8.0f};
    engine::Vector3 TrafficCarsOffroad_C{8.0f, 8.0f, 8.0f};
    engine::Vector3 TrafficNearRange_C{20.0f, 20.0f, 30.0f};
    // Multisampling of the screen: none, 2x, 4x (none on a software rasteriser).
    engine::Vector3 AntiAliasing_C{0.0f, 2.0f, 4.0f};

    engine::Ref<engine::GameObject> SkyboxCube;
    std::vector<engine::Ref<engine::Terrain>> allTerrain;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<trafficsim::TrafficSpawner> trafficSpawner;
    engine::Ref<engine::GameObject> playerCar;   // "Player"
    std::shared_ptr<engine::Material> GlassCar;  // shared by the player cars

    float PixelError = 0.0f;
    float BaseMapDistance = 0.0f;
    float TreeDistance = 0.0f;
    float TreeBillboard = 0.0f;
    float TreeFadeBillboard = 0.0f;
    float CameraDistance = 0.0f;
    float ObjectDistance = 0.0f;
    float GrassDistance = 0.0f;
    float CameraCullingSmall = 0.0f;
    float CameraCullingMedium = 0.0f;
    float CameraCullingLarge = 0.0f;
    bool Anisotropic = false;
    engine::Vector3 cityCenter;
    bool hasCityCenter = false;
    float citySize = 860.0f;  // m, Manhattan distance from the centre
    bool isInCity = true;
    float refreshObjectQualityHZ = 1.0f;  // s between culling refreshes

    static constexpr const char* glassShader =
        "Brevandor/DiffuseTransparentColouredCubemap (Mobile Optimized)";
    static constexpr const char* plainGlassShader = "Mobile/Diffuse";

    void Awake() override;
    void Start() override;
    void Update() override;

    // `i` is the level: 0 low, 0.5 normal, 1 high.
    void SetQuality(float i);
    // The level of a preset: -1 -> 0, 0 -> 0.5, anything else -> 1 (as the rows read it).
    static float LevelOf(int quality);

private:
    void TakeRows(float i);
    // Whether the player car has an interior, and so whether it is shown.
    std::optional<bool> ApplyGlassAndInterior(float i);
    void ApplyTerrains();
    void ApplyCamera(float i);
    void ApplySky();
    void ApplyTraffic();
    void Refresh();
    void EndRefresh() const;
    void SwitchTrafficArea();
    void Trace(float i, std::optional<bool> interior) const;

    bool forced_ = false;  // the refresh under way was asked for (999)
};
