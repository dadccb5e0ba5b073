#include "scenes/FreeFlightScene.h"

#include <memory>

#include "core/StartUp.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "hud/CameraCulling.h"
#include "hud/CameraMove.h"
#include "engine/core/Milestones.h"
#include "hud/CityHudBuilder.h"
#include "hud/StarsMain.h"
#include "hud/StarsOne.h"
#include "missions/CityDialogsBuilder.h"
#include "missions/DispatchBuilder.h"
#include "missions/ManageMission.h"
#include "quality/Fps.h"
#include "quality/ManageObject.h"
#include "quality/ManageQuality.h"
#include "quality/SkyboxFollow.h"
#include "scenes/CityCulling.h"
#include "traffic/TrafficBuilder.h"
#include "vehicle/ControlSettings.h"
#include "vehicle/ControllerManager.h"
#include "vehicle/WaterChecks.h"
#include "world/CarModels.h"
#include "world/CityGenerator.h"
#include "world/CitySky.h"
#include "world/CityWorldBuilder.h"
#include "world/SkyboxBuilder.h"

namespace {

using engine::GameObject;

constexpr float farClip = 800.0f;  // m, the normal quality's view distance

std::shared_ptr<engine::Sprite> Minimap() {
    std::shared_ptr<engine::Texture2D> picture =
        engine::Resources::Load<engine::Texture2D>("map/FreeFlight");
    if (!picture) return nullptr;
    // The map panel only draws it: 4 MB that nothing reads back.
    picture->Apply(true, true);
    return engine::Sprite::Create(picture);
}

}  // namespace

// In the order of a plain load, so both make the same city; the slices of one load share what
// the earlier ones built.
engine::SceneManager::Slices FreeFlightScene::Slices() {
    struct Load {
        const city::CityLayout* layout = nullptr;
        city::CityWorld world;
    };
    auto load = std::make_shared<Load>();
    engine::SceneManager::Slices slices{[load](engine::Scene&) {  // the generator
        engine::Milestones::Mark(engine::Milestones::sceneStart);
        AddStartUp();
        load->layout = &city::CityGenerator::FreeFlight();
        engine::Milestones::Mark(engine::Milestones::generated);
    }};
    for (city::CityWorldBuilder::Step& step : city::CityWorldBuilder::Steps()) {
        slices.push_back([load, step = std::move(step)](engine::Scene&) {
            step(*load->layout, load->world);
        });
    }
    slices.push_back([load](engine::Scene&) {  // the HUD
        WaterChecks::Attach(load->world);
        CityCulling::Attach(*load->layout, load->world);
        AddCamera();
        CityHudBuilder::Build(Minimap());
    });
    slices.push_back([load](engine::Scene&) {  // the dialogs
        CityDialogsBuilder::Build();
        AddQuality();
        AddStars(*load->layout, load->world);
        GameObject::Create("ControllerManager")->AddComponent<ControllerManager>();
    });
    slices.push_back([load](engine::Scene&) {  // the traffic
        TrafficBuilder::Build(*load->layout, &load->world);
    });
    slices.push_back([load](engine::Scene&) {
        AddMissions(*load->layout);
        // Last, so that it finds every marked object of the city.
        GameObject::Create("ManageObject")->AddComponent<ManageObject>();
        engine::Milestones::Mark(engine::Milestones::built);
    });
    return slices;
}

// The graphics preset and the frame-rate guard.
void FreeFlightScene::AddQuality() {
    GameObject* fps = GameObject::Create("Fps");
    fps->AddComponent<ManageQuality>()->GlassCar = city::CarModels::GlassMaterial();
    fps->AddComponent<Fps>();
}

// The channel services and, from the last saved position, the player car.
void FreeFlightScene::AddStartUp() {
    auto* startUp = GameObject::Create("StartUp")->AddComponent<StartUp>();
    startUp->FromInGame = true;
    startUp->initCAR = true;
    engine::Resources::Instantiate("Constant");
    engine::Resources::Instantiate("RewardNode");
    engine::Resources::Instantiate("FreeGetReward");
    engine::Resources::Instantiate("NotificationBanner");
}

void FreeFlightScene::AddCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetFarClipPlane(farClip);
    object->AddComponent<engine::AudioListener>();
    object->AddComponent<CameraMove>();
    object->AddComponent<CameraCulling>();
    object->AddComponent<ControlSettings>();
    // The sky's cube covers the whole view, so the camera only clears.
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(city::CitySky::horizon);
    city::SkyboxBuilder::Build()->AddComponent<SkyboxFollow>();
}

void FreeFlightScene::AddStars(const city::CityLayout& layout, const city::CityWorld& world) {
    if (!world.mainStars) return;
    auto* stars = world.mainStars->AddComponent<StarsMain>();
    stars->balloonExplode = engine::Resources::LoadPrefab("effects/StarBurst");
    stars->FindBonusUi = engine::Prefab(CityHudBuilder::BonusPanel);
    for (std::size_t i = 0; i < world.stars.size() && i < layout.stars.size(); ++i) {
        world.stars[i]->AddComponent<StarsOne>()->ID = layout.stars[i].id;
    }
}

// The mission lifecycle, and the dispatch with its calls, which finds the traffic built before.
void FreeFlightScene::AddMissions(const city::CityLayout& layout) {
    auto* manager = GameObject::Create("Missions")->AddComponent<ManageMission>();
    manager->allSpawnSpot = SpawnSpots(layout);
    DispatchBuilder::Build(layout, *manager);
}

std::vector<SpawnPose> FreeFlightScene::SpawnSpots(const city::CityLayout& layout) {
    std::vector<SpawnPose> spots;
    for (const city::Pose& spot : layout.spawnSpots)
        spots.push_back({spot.position, spot.rotation()});
    return spots;
}
