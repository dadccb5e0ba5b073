#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Shader.h"
#include "engine/render/Terrain.h"
#include "quality/ManageQuality.h"
#include "tests/core/CoreFixture.h"
#include "trafficsim/TrafficSpawner.h"

// Which of the city's pieces a test scene has.
struct Pieces {
    bool terrain = true, sky = true, car = true, interior = true, center = true, spawner = true;
};

// The pieces of the city the presets set, each on its own: the chase camera with its layer
// distances, a terrain, the sky's cube, the player car with its cabin, the city's centre at the
// origin, the traffic spawner; then the preset manager on "Fps".
class QualityTest : public CoreTest {
protected:
    QualityTest() {
        engine::RenderQuality::SetAntiAliasingLimit(-1);
        Config::refreshObjectQuality = false;
        Config::refreshObjectQualityTime = 0.0f;
    }
    ~QualityTest() override { engine::Time::SetTimeScale(1.0f); }

    ManageQuality* Build(int quality, Pieces with = {}) {
        Config::Quality = quality;
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        // As the chase camera's own culling leaves it.
        std::array<float, engine::Camera::kLayers> distances{};
        distances[13] = 100.0f;
        distances[14] = 200.0f;
        distances[15] = 400.0f;
        camera->SetLayerCullDistances(distances);
        if (with.terrain) terrain = engine::GameObject::Create("Terrain")->AddComponent<engine::Terrain>();
        if (with.sky) sky = engine::GameObject::Create("SkyboxCube");
        if (with.car) {
            car = engine::GameObject::Create("Player");
            engine::GameObject* model = engine::GameObject::Create("Car1", car->transform());
            if (with.interior) interior = engine::GameObject::Create("Interior", model->transform());
        }
        if (with.center) engine::GameObject::Create("CityCenter");
        if (with.spawner) {
            spawner = engine::GameObject::Create("TrafficSpawner")
                          ->AddComponent<trafficsim::TrafficSpawner>();
        }
        glass = std::make_shared<engine::Material>(engine::Shader::Find("Transparent/Diffuse"));
        manager = engine::GameObject::Create("Fps")->AddComponent<ManageQuality>();
        manager->GlassCar = glass;
        runtime.Frame();
        return manager;
    }
    std::string GlassShader() const { return glass->shader()->name(); }

    TraceCapture trace{"quality-trace"};
    engine::Camera* camera = nullptr;
    engine::Terrain* terrain = nullptr;
    engine::GameObject* sky = nullptr;
    engine::GameObject* car = nullptr;
    engine::GameObject* interior = nullptr;
    trafficsim::TrafficSpawner* spawner = nullptr;
    std::shared_ptr<engine::Material> glass;
    ManageQuality* manager = nullptr;
};
