/*
 * Instantiates or loads registered content by its resource name and checks what comes back. The
 * effect tests then advance the fixture's runtime and look at the object before and after its
 * expected end. The map test samples pixels of the picture at world positions taken from the city
 * layout, so picture, projection and layout have to agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/DestroyTime.h"
#include "core/FadeIn.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Cubemap.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "world/CarModels.h"
#include "world/CityGenerator.h"
#include "world/MinimapImage.h"
#include "world/ReflectionCubes.h"
#include "world/TireModels.h"
#include "world/WorldContent.h"

namespace {

class WorldContentTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; the tests below find their content by name
    // only after this registration.
    static void SetUpTestSuite() { RegisterWorldContent(); }
    engine::Runtime runtime_;
};

TEST_F(WorldContentTest, EveryResourceThePartsLoadByName) {
    // Car names count from 1 up to and including kCount, while tyres and reflection cubes count
    // from 0 to kCount - 1.
    for (int n = 1; n <= city::CarModels::kCount; ++n) {
        engine::GameObject* car =
            engine::Resources::Instantiate("carModel/Car" + std::to_string(n));
        ASSERT_NE(car, nullptr) << n;
        EXPECT_NE(car->transform()->Find("Body"), nullptr);
    }
    for (int n = 0; n < city::TireModels::kCount; ++n) {
        engine::GameObject* tyre = engine::Resources::Instantiate("tire/Tire" + std::to_string(n));
        ASSERT_NE(tyre, nullptr) << n;
        EXPECT_NE(tyre->GetComponent<engine::MeshRenderer>(), nullptr);
    }
    for (int n = 0; n < city::ReflectionCubes::kCount; ++n) {
        EXPECT_NE(
            engine::Resources::Load<engine::Cubemap>("renderer/cuberenderer" + std::to_string(n)),
            nullptr)
            << n;
    }
}

TEST_F(WorldContentTest, FadeDarkensTheScreenAndGoes) {
    engine::GameObject* fade = engine::Resources::Instantiate("Fade");
    ASSERT_NE(fade, nullptr);
    auto* fadeIn = fade->GetComponent<FadeIn>();
    ASSERT_NE(fadeIn, nullptr);
    ASSERT_NE(fadeIn->img, nullptr);
    // The fade has to be fully opaque and still alive at 0.7 s, then gone by 1.2 s in total.
    runtime_.RunFor(0.7);
    EXPECT_FLOAT_EQ(fadeIn->img->color().a, 1.0f);
    // The Ref turns false once the object is destroyed, which the raw pointer could not show.
    engine::Ref<engine::GameObject> alive(fade);
    runtime_.RunFor(0.5);
    EXPECT_FALSE(alive) << "the fade leaves once the loading panel covers the screen";
}

TEST_F(WorldContentTest, SplashBurstsOnceAndCleansUp) {
    engine::GameObject* splash = engine::Resources::Instantiate("effects/WaterSplash");
    ASSERT_NE(splash, nullptr);
    auto* particles = splash->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    runtime_.RunFrames(3);
    EXPECT_GT(particles->particleCount(), 20);
    engine::Ref<engine::GameObject> alive(splash);
    runtime_.RunFor(3.5);
    EXPECT_FALSE(alive);
}

// The map shows north up with world 0 in the middle, as the map panel places its markers.
TEST_F(WorldContentTest, MapPictureLinesUpWithTheWorld) {
    const auto map = engine::Resources::Load<engine::Texture2D>("map/FreeFlight");
    ASSERT_NE(map, nullptr);
    const auto& layout = city::CityGenerator::FreeFlight();
    // Turns a world position into a pixel: u and v are scaled by the picture's size and cut to
    // whole numbers, so u = 0.5 on a width of 512 reads column 256.
    auto texel = [&](float x, float z) {
        const engine::Vector2 uv = city::MinimapImage::WorldToUv(x, z);
        return map->GetPixel(static_cast<int>(uv.x * map->width()),
                             static_cast<int>(uv.y * map->height()));
    };
    const auto& road = layout.roads[layout.roads.size() / 2].centerline;
    const engine::Vector3 mid = road[road.size() / 2];
    const engine::Color onRoad = texel(mid.x, mid.z);
    // Taking the smaller of red and green demands that both be bright, which a saturated single
    // colour would fail.
    EXPECT_GT(std::min(onRoad.r, onRoad.g), 0.8f) << "roads are light";
    const engine::Vector3 river = layout.river.centerline[layout.river.centerline.size() / 2];
    const engine::Color water = texel(river.x, river.z);
    EXPECT_GT(water.b, water.r + 0.2f) << "water is blue";
    EXPECT_EQ(city::MinimapImage::WorldToUv(0.0f, 0.0f), engine::Vector2(0.5f, 0.5f));
    // Together with the centre this pins the scale: 1700 m reaches the edge, so a linear mapping
    // is 0.5 + x / 3400.
    EXPECT_EQ(city::MinimapImage::WorldToUv(1700.0f, 1700.0f), engine::Vector2(1.0f, 1.0f));
}

}  // namespace
