/*
 * Renders one small scene through the real graphics path and judges it by sampling pixels rather
 * than comparing with a stored image. BuildScene sets up the camera, light, red box, checker
 * plane, lamps, smoke and captions, and must run before camera_ is used. The first test turns
 * world points into screen pixels and checks colours there, then counts caption-coloured pixels
 * inside and outside the label rectangles. The second saves the frame as a PNG, loads it back and
 * compares it with the frame in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIStyle.h"
#include "tests/engine/gl/GlFixture.h"

namespace engine {
namespace {

// This colour must pass the thresholds in CountTextPixels (r above 0.8, g above 0.65, b below
// 0.35). The light checker colour has b = 0.85, so it is not taken for text.
const Color kTextColor{1.0f, 0.85f, 0.1f, 1.0f};
const Rect kEnglishRect{20, 16, 360, 50};
// Starts at y = 72, below the English label, which ends at 16 + 50 = 66, so each label's pixels
// are counted separately.
const Rect kChineseRect{20, 72, 360, 50};

class Captions : public Behaviour {
public:
    void OnGUI() override {
        GUIStyle style;
        style.fontSize = 36;
        style.normal.textColor = kTextColor;
        GUI::Label(kEnglishRect, "Great Job !", style);
        GUI::Label(kChineseRect, "警察 911", style);
    }
};

std::shared_ptr<Texture2D> Checker() {
    auto tex = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Squares are 8 texels wide, 8 by 8 of them. Texel (0, 0) gives 0 and is light; texel
            // (8, 0) gives 1 and is green.
            tex->SetPixel(
                x, y, ((x / 8 + y / 8) % 2) ? Color(0.2f, 0.7f, 0.25f) : Color(0.9f, 0.9f, 0.85f));
        }
    }
    tex->Apply();
    return tex;
}

class ScreenshotTest : public test::GlFixture {
protected:
    void BuildScene() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 3, -6});
        cam->transform()->LookAt({0, 0.5f, 0});
        camera_ = cam->AddComponent<Camera>();

        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Quaternion::Euler(50, 30, 0));
        sun->AddComponent<Light>()->SetIntensity(1.0f);

        auto boxMaterial = std::make_shared<Material>();
        boxMaterial->SetColor(Color(0.85f, 0.1f, 0.1f));
        GameObject* box = GameObject::Create("Box");
        box->transform()->SetPosition({0, 0.5f, 0});
        box->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
        box->AddComponent<MeshFilter>(MeshBuilder::Box());
        box->AddComponent<MeshRenderer>(boxMaterial);

        auto planeMaterial = std::make_shared<Material>();
        planeMaterial->SetMainTexture(Checker());
        planeMaterial->SetMainTextureScale({4, 4});
        GameObject* plane = GameObject::Create("Plane");
        plane->AddComponent<MeshFilter>(MeshBuilder::Plane(20, 20));
        plane->AddComponent<MeshRenderer>(planeMaterial);

        AddLightBar(*box->transform());
        AddSmoke();
        GameObject::Create("Captions")->AddComponent<Captions>();
    }

    // Red and blue lamps with flares on the roof, as on a police car.
    static void AddLightBar(Transform& roof) {
        const struct {
            float x;
            Color color;
        } lamps[] = {{-0.25f, Color(1, 0.1f, 0.1f)}, {0.25f, Color(0.2f, 0.3f, 1)}};
        for (const auto& lamp : lamps) {
            auto glass = std::make_shared<Material>();
            glass->SetColor(Color::black());
            glass->SetColor("_EmissionColor", lamp.color);
            GameObject* go = GameObject::Create("lamp", &roof);
            // Local to the box, so the lamps turn with its 30 degree yaw. The centre lies at world
            // height 0.5 + 0.56 = 1.06.
            go->transform()->SetLocalPosition({lamp.x, 0.56f, 0});
            go->transform()->SetLocalScale({0.3f, 0.12f, 0.2f});
            go->AddComponent<MeshFilter>(MeshBuilder::Box());
            go->AddComponent<MeshRenderer>(glass);
            auto* flare = go->AddComponent<LensFlare>();
            flare->SetColor(lamp.color);
            flare->SetBrightness(4);
            flare->SetFadeSpeed(0);
        }
    }

    static void AddSmoke() {
        auto* smoke = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
        smoke->transform()->SetPosition({-2.5f, 0.1f, 0.5f});
        smoke->transform()->SetRotation(Quaternion::Euler(-90, 0, 0));
        smoke->SetShapeRadius(0.2f);
        smoke->SetShapeAngle(15);
        smoke->SetStartSpeed({1.0f, 1.6f});
        smoke->SetStartSize({0.4f, 0.7f});
        smoke->SetSizeAtDeath(3.0f);
        smoke->SetAlphaAtDeath(0);
        smoke->SetStartLifetime(2.5f);
        smoke->SetRateOverTime(30);
        smoke->SetRandomStartRotation(true);
        smoke->SetStartColor(Color(0.3f, 0.3f, 0.32f, 0.7f));
        // Runs the smoke for one whole lifetime up front, so the column is already filled on the
        // first frame: about 30 x 2.5 = 75 particles.
        smoke->Simulate(2.5f);
    }

    // Counts the caption-coloured pixels in a rectangle given in GUI coordinates, with y running
    // down from the top.
    static int CountTextPixels(const Texture2D& frame, const Rect& topLeftRect) {
        int count = 0;
        const int h = frame.height();
        for (int y = static_cast<int>(topLeftRect.yMin()); y < topLeftRect.yMax(); ++y) {
            for (int x = static_cast<int>(topLeftRect.xMin()); x < topLeftRect.xMax(); ++x) {
                // Frame rows count up from the bottom, so y is flipped: in a 360-pixel frame, GUI
                // row 16 is frame row 343.
                const Color c = frame.GetPixel(x, h - 1 - y);
                if (c.r > 0.8f && c.g > 0.65f && c.b < 0.35f) ++count;
            }
        }
        return count;
    }

    // Null until BuildScene has run; the scene's camera component, kept for projecting world
    // points.
    Camera* camera_ = nullptr;
};

TEST_F(ScreenshotTest, LitBoxTexturedPlaneAndTextInBothScripts) {
    BuildScene();
    runtime_->RunFrames(3);
    const auto frame = Frame();
    // Asserted, not just expected, because the fixed pixel positions below hold only for a 640 x
    // 360 frame.
    ASSERT_EQ(frame->width(), 640);
    ASSERT_EQ(frame->height(), 360);

    const Vector3 boxFront = camera_->WorldToScreenPoint({0, 0.6f, -0.4f});
    // No flip is needed here: the projected point and the frame both measure y from the bottom.
    const Color box = frame->GetPixel(static_cast<int>(boxFront.x), static_cast<int>(boxFront.y));
    EXPECT_GT(box.r, box.g + 0.25f) << "the red box";
    EXPECT_GT(box.r, 0.3f) << "lit, not black";

    const Vector3 ground = camera_->WorldToScreenPoint({3.5f, 0, 1.5f});
    const Color floor = frame->GetPixel(static_cast<int>(ground.x), static_cast<int>(ground.y));
    // Greater or equal, because the point may land on either square: green has g 0.7 over r 0.2,
    // light has both at 0.9.
    EXPECT_GE(floor.g, floor.r) << "the checker plane (green or white squares)";
    EXPECT_GT(floor.g, 0.3f);

    int bothSquares[2] = {0, 0};
    // Samples 160 pixels along a row near the bottom. A green square has g 0.5 above r, while a
    // light one has them equal and high, so each counter picks out one kind.
    for (int x = 0; x < 640; x += 4) {
        const Color c = frame->GetPixel(x, 40);
        if (c.g > c.r + 0.2f) ++bothSquares[0];
        if (c.r > 0.6f && c.g > 0.6f) ++bothSquares[1];
    }
    EXPECT_GT(bothSquares[0], 5) << "green squares near the bottom";
    EXPECT_GT(bothSquares[1], 5) << "light squares near the bottom";

    const Color sky = frame->GetPixel(600, 350);
    EXPECT_GT(sky.b, sky.r) << "the sky at the top right";

    EXPECT_GT(CountTextPixels(*frame, kEnglishRect), 150) << "English text drawn";
    EXPECT_GT(CountTextPixels(*frame, kChineseRect), 150) << "Chinese text drawn";
    // This rectangle starts at x = 400, past the labels' right edge at 380, so any text colour
    // here would be stray drawing or a too loose threshold.
    EXPECT_EQ(CountTextPixels(*frame, Rect(400, 16, 200, 100)), 0) << "and nowhere else";
}

TEST_F(ScreenshotTest, SaveScreenshotWritesThePngOfTheLastFrame) {
    BuildScene();
    runtime_->RunFrames(2);
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / "render-screenshot.png";
    ASSERT_TRUE(graphics_->SaveScreenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy the raw bytes; formatted extraction would skip those that look
    // like whitespace. The empty braces make the end iterator.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(bytes));
    EXPECT_EQ(loaded.width(), 640);
    EXPECT_EQ(loaded.height(), 360);
    const auto frame = Frame();
    // PNG is lossless, so the pixel must match exactly. No frame is run between saving and reading
    // back, or the two could differ.
    EXPECT_EQ(loaded.GetPixel32(320, 100), frame->GetPixel32(320, 100));
    // No temporary file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    // A missing folder has to be reported as false, not created or thrown about.
    EXPECT_FALSE(graphics_->SaveScreenshot("/nonexistent-folder/shot.png"));
}

}  // namespace
}  // namespace engine
