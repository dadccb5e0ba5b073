#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gl/GraphicsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "world/CarModels.h"
#include "world/CityGenerator.h"
#include "world/CityWorldBuilder.h"

namespace {

using engine::Vector3;

class CityRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::RenderSettings::Reset();
        runtime_ = std::make_unique<engine::Runtime>();
        engine::GraphicsOptions options;
        options.offscreen = true;
        options.width = 480;
        options.height = 270;
        auto graphics = engine::GraphicsModule::Create(options);
        if (!graphics) GTEST_SKIP() << "no OpenGL context";
        graphics_ = runtime_->AddModule(std::move(graphics));
    }
    void TearDown() override { runtime_.reset(); }

    engine::Camera* MakeCamera(const Vector3& at, const Vector3& lookAt, engine::Color background) {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(at);
        go->transform()->LookAt(lookAt);
        auto* camera = go->AddComponent<engine::Camera>();
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(background);
        camera->SetFarClipPlane(2000.0f);
        return camera;
    }

    // Share of the frame's pixels that differ from the background; also saves the frame when
    // CITY_SCREENSHOTS names a folder, for a person to look at.
    float Coverage(const engine::Color& background, const std::string& name, float fromRow = 0.0f) {
        runtime_->RunFrames(2);
        engine::Texture2D frame(1, 1);
        EXPECT_TRUE(graphics_->ReadScreen(frame));
        if (const char* folder = std::getenv("CITY_SCREENSHOTS")) {
            graphics_->SaveScreenshot(std::string(folder) + "/" + name + ".png");
        }
        int covered = 0, counted = 0;
        const engine::Color32 bg = engine::Color32::From(background);
        const auto pixels = frame.GetPixels32();
        // Rows from the bottom up to (1 - fromRow) of the height.
        const int rows = static_cast<int>(frame.height() * (1.0f - fromRow));
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const engine::Color32& p = pixels[static_cast<size_t>(y) * frame.width() + x];
                covered += std::abs(p.r - bg.r) + std::abs(p.g - bg.g) + std::abs(p.b - bg.b) > 12;
                ++counted;
            }
        }
        return static_cast<float>(covered) / static_cast<float>(counted);
    }

    std::unique_ptr<engine::Runtime> runtime_;
    engine::GraphicsModule* graphics_ = nullptr;
};

// Seen from the first spawn spot the street and the ground fill the lower half of the view: an
// inside-out batch or a missing terrain would leave the background showing.
TEST_F(CityRenderTest, StreetViewFromTheFirstSpawnSpot) {
    const auto& layout = city::CityGenerator::FreeFlight();
    {
        engine::ConstructionScope scope;
        city::CityWorldBuilder::Build(layout);
        const auto& spot = layout.spawnSpots.front();
        const Vector3 eye = spot.position - spot.forward() * 9.0f + Vector3{0, 4, 0};
        MakeCamera(eye, spot.position + spot.forward() * 30.0f, {1, 0, 1, 1});
    }
    EXPECT_GT(Coverage({1, 0, 1, 1}, "street", 0.5f), 0.99f);
}

// Every car, seen from each side and from above, covers a good part of a close view: faces
// wound the wrong way are culled and would leave holes.
TEST_F(CityRenderTest, EveryCarShowsFromEverySide) {
    const engine::Color background{0, 0, 0, 1};
    engine::GameObject* car = nullptr;
    engine::Camera* camera = nullptr;
    {
        engine::ConstructionScope scope;
        engine::GameObject::Create("Sun")
            ->AddComponent<engine::Light>()
            ->transform()
            ->SetEulerAngles({50, 30, 0});
        camera = MakeCamera({0, 0, 0}, {0, 0, 1}, background);
    }
    const Vector3 views[] = {
        {5, 1.2f, 0}, {-5, 1.2f, 0}, {0, 1.2f, 6}, {0, 1.2f, -6}, {0, 7, 0.1f}};
    for (int n = 1; n <= city::CarModels::kCount; ++n) {
        {
            engine::ConstructionScope scope;
            car = city::CarModels::Build(n).root;
        }
        for (size_t v = 0; v < std::size(views); ++v) {
            camera->transform()->SetPosition(views[v]);
            camera->transform()->LookAt({0, 0.8f, 0});
            const float covered =
                Coverage(background, "car" + std::to_string(n) + "_" + std::to_string(v));
            EXPECT_GT(covered, 0.03f) << "car " << n << " view " << v;
        }
        engine::Object::DestroyImmediate(car);
    }
}

// All ten side by side, for a person to compare; each must show.
TEST_F(CityRenderTest, ShowroomOfTheTenCars) {
    const engine::Color background{0.2f, 0.2f, 0.25f, 1};
    {
        engine::ConstructionScope scope;
        engine::GameObject::Create("Sun")
            ->AddComponent<engine::Light>()
            ->transform()
            ->SetEulerAngles({40, 60, 0});
        for (int n = 1; n <= city::CarModels::kCount; ++n) {
            const auto parts = city::CarModels::Build(n);
            const int row = (n - 1) / 5, column = (n - 1) % 5;
            parts.root->transform()->SetPosition({(column - 2) * 3.0f, 0.0f, row * 7.0f});
        }
        MakeCamera({-13, 6, -7}, {0, 0, 3.5f}, background);
    }
    EXPECT_GT(Coverage(background, "showroom"), 0.08f);
}

}  // namespace
