/*
 * Builds a small city scene for a quality value and checks that ManageQuality carries the matching
 * settings to the camera, terrain, sky, car and traffic spawner. The expected values stand in one
 * table, which a single test walks row by row. Build creates the pieces, adds the manager and runs
 * one frame, so the settings and their trace line are there when it returns. Further tests cover
 * missing pieces, the refresh flag and the change of traffic at the city's edge.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "QualityFixture.h"

namespace {

// One row of expected settings for a stored quality; cull holds the distances of layers 13, 14 and
// 15. Rows are filled by position, so two floats swapped in a row or in the field order still
// compile and show up only as failed expectations.
struct Preset {
    int quality;
    float level, farClip, objects, trees, billboard, fade, pixelError, basemap, grass;
    std::array<float, 3> cull;
    bool vertexLit, interior;
    const char* glass;
    int msaa;
    float nearRange;
};

constexpr const char* cubemapGlass = ManageQuality::glassShader;
constexpr Preset low{-1,  0.0f, 500.0f, 500.0f, 400.0f, 15.0f, 10.0f, 180.0f, 400.0f, 0.0f,
                     {120.0f, 250.0f, 450.0f}, true, false, "Mobile/Diffuse", 0, 20.0f};
constexpr Preset normal{0,  0.5f, 800.0f, 500.0f, 650.0f, 20.0f, 15.0f, 170.0f, 400.0f, 0.0f,
                        {140.0f, 280.0f, 500.0f}, false, false, "Mobile/Diffuse", 2, 20.0f};
constexpr Preset high{1,  1.0f, 1300.0f, 550.0f, 900.0f, 25.0f, 20.0f, 120.0f, 500.0f, 150.0f,
                      {180.0f, 380.0f, 600.0f}, false, true, cubemapGlass, 4, 30.0f};

// Copies a row under another stored number, which holds 5 and -2 to the same expectations as high.
Preset Stored(Preset p, int quality) {
    p.quality = quality;
    return p;
}

// A stored value out of range reads as high everywhere, the level included.
const Preset presets[] = {low, normal, high, Stored(high, 5), Stored(high, -2)};

TEST_F(QualityTest, EveryPresetRowReachesItsSetting) {
    for (const Preset& p : presets) {
        SCOPED_TRACE(p.quality);
        // The manager goes first, with a frame of its own, so that it is gone before the objects
        // it works on. Those need a frame too, because Build creates new ones under the same
        // names.
        engine::GameObject::Destroy(engine::GameObject::Find("Fps"));
        runtime.Frame();
        for (const char* name : {"Main Camera", "Terrain", "SkyboxCube", "Player", "CityCenter",
                                 "TrafficSpawner"})
            engine::GameObject::Destroy(engine::GameObject::Find(name));
        runtime.Frame();
        Build(p.quality);
        EXPECT_FLOAT_EQ(ManageQuality::LevelOf(p.quality), p.level);
        EXPECT_FLOAT_EQ(camera->farClipPlane(), p.farClip);
        EXPECT_FLOAT_EQ(Config::ObjectDistance, p.objects);
        EXPECT_FLOAT_EQ(terrain->treeDistance(), p.trees);
        EXPECT_FLOAT_EQ(terrain->treeBillboardDistance(), p.billboard);
        EXPECT_FLOAT_EQ(terrain->treeCrossFadeLength(), p.fade);
        EXPECT_FLOAT_EQ(terrain->heightmapPixelError(), p.pixelError);
        EXPECT_FLOAT_EQ(terrain->basemapDistance(), p.basemap);
        EXPECT_FLOAT_EQ(terrain->detailObjectDistance(), p.grass);
        // A grass distance of 0 goes with a density of 0, and the 150 of high with full density.
        EXPECT_FLOAT_EQ(terrain->detailObjectDensity(), p.grass > 0.0f ? 1.0f : 0.0f);
        // After the chase camera's own 100 / 200 / 400 m.
        EXPECT_FLOAT_EQ(camera->CullDistance(13), p.cull[0]);
        EXPECT_FLOAT_EQ(camera->CullDistance(14), p.cull[1]);
        EXPECT_FLOAT_EQ(camera->CullDistance(15), p.cull[2]);
        // Build leaves layer 12 at 0 and the presets must not touch it.
        EXPECT_FLOAT_EQ(camera->layerCullDistances()[12], 0.0f);
        EXPECT_TRUE(camera->layerCullSpherical());
        // For a far clip of 800 this is 0.92 * 800 / 1.414, about 520.4, and the x scale is 0.8 of
        // that, about 416.3.
        const float g = 0.92f * p.farClip / std::sqrt(2.0f);
        const engine::Vector3 scale = sky->transform()->localScale();
        EXPECT_NEAR(scale.x, 0.8f * g, 0.01f);
        EXPECT_NEAR(scale.y, g, 0.01f);
        EXPECT_NEAR(scale.z, g, 0.01f);
        EXPECT_EQ(camera->renderingPath() == engine::RenderingPath::VertexLit, p.vertexLit);
        EXPECT_EQ(engine::RenderQuality::anisotropicFiltering(),
                  engine::AnisotropicFiltering::Disable);
        // The granted value equals the preset's because the fixture sets the limit to -1; under a
        // limit of 0 it would be 0.
        EXPECT_EQ(engine::RenderQuality::antiAliasingInUse(), p.msaa);
        EXPECT_EQ(interior->activeSelf(), p.interior);
        EXPECT_EQ(GlassShader(), p.glass);
        EXPECT_EQ(spawner->nearRange, p.nearRange);
    }
}

TEST_F(QualityTest, NormalIsTracedAsThePartGivesIt) {
    Build(0);
    const std::vector<std::string> lines = trace.Events("quality");
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    // The searched text stops at the opening bracket of sky, whose numbers are computed scales.
    // The second search picks up after them, and its closing brace makes nearRange the last entry.
    EXPECT_NE(line.find("\"quality\":0,\"level\":0.5,\"farClip\":800,\"objectDistance\":500,"
                        "\"treeDistance\":650,\"grass\":0,\"cull\":[140,280,500],\"sky\":["),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("\"vertexLit\":false,\"interior\":false,\"msaa\":2,\"trafficCars\":8,"
                        "\"nearRange\":20}"),
              std::string::npos)
        << line;
}

TEST_F(QualityTest, ASoftwareRasteriserDrawsNoPresetWithMultisampling) {
    // The limit has to stand before Build, which applies the preset.
    engine::RenderQuality::SetAntiAliasingLimit(0);
    Build(1);
    EXPECT_EQ(engine::RenderQuality::antiAliasing(), 4);
    EXPECT_EQ(engine::RenderQuality::antiAliasingInUse(), 0);
    EXPECT_NE(trace.Events("quality")[0].find("\"msaa\":4"), std::string::npos)
        << "the trace tells the preset, whatever the renderer grants";
}

TEST_F(QualityTest, ACarWithoutACabinKeepsTheCubemapGlass) {
    // Low hides the cabin and gives the glass a plain diffuse shader; with no cabin to hide, the
    // cubemap shader is expected instead. The fixture's material starts with Transparent/Diffuse,
    // so the result also shows that the manager has set it.
    Build(-1, {.interior = false});
    EXPECT_EQ(GlassShader(), cubemapGlass);
    EXPECT_NE(trace.Events("quality")[0].find("\"interior\":null"), std::string::npos);
}

TEST_F(QualityTest, MissingPiecesSkipTheirSettingsOnly) {
    Build(1, {.terrain = false, .sky = false, .car = false, .center = false, .spawner = false});
    EXPECT_FLOAT_EQ(camera->farClipPlane(), 1300.0f);
    EXPECT_FLOAT_EQ(Config::ObjectDistance, 550.0f);
    // Three seconds span several refreshes, so the repeated work has to cope with the missing
    // objects too, not just the set-up.
    runtime.RunFor(3.0);
    const std::string line = trace.Events("quality")[0];
    EXPECT_NE(line.find("\"sky\":null"), std::string::npos) << line;
    EXPECT_EQ(log.problems(), 0) << log.text();
}

TEST_F(QualityTest, TheFlagIsUpOneFrameASecondAndOnDemand) {
    Build(0);
    std::vector<double> flagged;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // The flag is read before the frame runs, so what is seen here was raised by the frame
            // before. Build's own frame accounts for the first entry.
            if (Config::refreshObjectQuality) flagged.push_back(engine::Time::unscaledTimeAsDouble());
            runtime.Frame();
        }
    };
    run(200);
    ASSERT_GE(flagged.size(), 3u);
    EXPECT_LT(flagged[0], 0.02);  // the first frame refreshes
    for (std::size_t k = 1; k < flagged.size(); ++k) {
        // A gap is never shorter than a second but may be up to two frames longer, since the flag
        // changes only from frame to frame.
        EXPECT_GE(flagged[k] - flagged[k - 1], 1.0 - 1e-6);
        EXPECT_LT(flagged[k] - flagged[k - 1], 1.0 + 2.0 / 60.0);
    }
    const std::size_t before = flagged.size();
    // A timer far beyond one second forces a refresh. Two rounds are needed: the first frame
    // raises the flag and the second round sees it.
    Config::refreshObjectQualityTime = 999.0f;
    run(2);
    EXPECT_EQ(flagged.size(), before + 1);
    const std::vector<std::string> refreshes = trace.Events("refresh");
    ASSERT_EQ(refreshes.size(), before + 1);
    EXPECT_NE(refreshes.front().find("\"forced\":false"), std::string::npos);
    EXPECT_NE(refreshes.back().find("\"forced\":true"), std::string::npos);
}

TEST_F(QualityTest, TrafficSwitchesOnceEachWayAroundTheCity) {
    // All three entries get 3, so the expected count is 3 whichever of them is used.
    Build(0)->TrafficCarsOffroad_C = {3.0f, 3.0f, 3.0f};
    const auto driveTo = [&](float x, float z) {
        car->transform()->SetPosition({x, 0.0f, z});
        runtime.RunFor(2.5);
    };
    driveTo(500.0f, 360.0f);  // 860 m: still the city
    EXPECT_TRUE(trace.Events("traffic").empty());
    // The summed offsets give 500 + 361 = 861, just past the edge. By the straight line both this
    // point and the one at 860 would be about 617 m out.
    driveTo(-500.0f, -361.0f);
    driveTo(-600.0f, -400.0f);
    driveTo(500.0f, 360.0f);
    driveTo(100.0f, 100.0f);
    const std::vector<std::string> lines = trace.Events("traffic");
    // The five drives cross the edge twice, out at 861 and back in at 860; moves that stay on one
    // side add no line.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"cars\":3,\"inCity\":false"), std::string::npos);
    EXPECT_NE(lines[1].find("\"cars\":8,\"inCity\":true"), std::string::npos);
}

}  // namespace
