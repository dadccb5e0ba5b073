/*
 * Renders small scenes on the CPU and compares single pixels with the colours that blending, draw
 * order, texture choice and depth should give. The canvas tests put stamps on a prepared scene and
 * read the whole picture back as a texture. The last test builds its own camera, light and boxes,
 * and reads the render target's pixels directly.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/CanvasScene.h"

namespace engine {
namespace {

class CanvasTest : public ::testing::Test {
protected:
    // Members are built in order and destroyed in reverse, so the runtime exists before the canvas
    // scene and outlives it.
    Runtime runtime_;
    test::CanvasScene canvas_;
};

TEST_F(CanvasTest, StampsCoverTheBackgroundInTheOrderTheyWereMade) {
    canvas_.Stamp({0.5f, 0.5f, 0}, Color::red());
    canvas_.Stamp({0.75f, 0.75f, 0}, Color::green());
    // All stamps share z = 0, so depth cannot settle which is on top. This one is half-transparent
    // white over blue: red rises from 0 to about 128 while blue stays at 255.
    canvas_.Stamp({-0.5f, -0.5f, 0}, Color(1, 1, 1, 0.5f));
    const auto pixels = canvas_.ReadBack();
    EXPECT_EQ(pixels->GetPixel32(8, 56), Color32(0, 0, 255, 255)) << "background";
    EXPECT_EQ(pixels->GetPixel32(36, 36), Color32(255, 0, 0, 255)) << "first stamp";
    EXPECT_EQ(pixels->GetPixel32(50, 50), Color32(0, 255, 0, 255)) << "later stamp on top";
    const Color32 half = pixels->GetPixel32(16, 16);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_NEAR(half.b, 255, 1);
}

TEST_F(CanvasTest, ADecalShowsItsOwnPictureFlippedWhenAsked) {
    canvas_.Stamp({0.5f, 0.5f, 0}, Color::white(), canvas_.decal);
    // Same decal, mirrored: the unflipped one reads red on its left and blue on its right, this
    // one the reverse.
    canvas_.Stamp({-0.5f, -0.5f, 0}, Color::white(), canvas_.decal)->SetFlipX(true);
    const auto pixels = canvas_.ReadBack();
    EXPECT_EQ(pixels->GetPixel32(36, 48), Color32(255, 0, 0, 255));
    EXPECT_EQ(pixels->GetPixel32(60, 48), Color32(0, 0, 255, 255));
    EXPECT_EQ(pixels->GetPixel32(4, 16), Color32(0, 0, 255, 255)) << "flipped";
    EXPECT_EQ(pixels->GetPixel32(28, 16), Color32(255, 0, 0, 255)) << "flipped";
}

TEST_F(CanvasTest, AQuadCoversEveryPixelOnceAlongItsDiagonal) {
    // A repaint stamp: one big half-transparent quad. A pixel drawn twice or skipped on the
    // seam between its triangles would show as a line across the body.
    canvas_.Stamp({0, 0, 0}, Color(1, 1, 1, 0.5f))->transform()->SetLocalScale({5, 5, 1});
    const auto pixels = canvas_.ReadBack();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color32 c = pixels->GetPixel32(x, y);
            // Red is the telling channel: one layer over blue gives 128, two would give about 191
            // and none 0. Blue is 255 in all three cases.
            ASSERT_NEAR(c.r, 128, 1) << x << "," << y;
            ASSERT_NEAR(c.b, 255, 1) << x << "," << y;
        }
    }
}

TEST_F(CanvasTest, TheBackgroundShowsWhateverTextureTheMaterialHoldsNow) {
    auto painted = std::make_shared<Texture2D>(4, 4);
    painted->Fill(Color::yellow());
    painted->Apply();
    // Swaps the texture after the scene was set up, so the draw has to look it up again rather
    // than keep the earlier one.
    canvas_.baseMaterial->SetMainTexture(painted);
    const Color32 c = canvas_.ReadBack()->GetPixel32(10, 10);
    EXPECT_EQ(c, Color32::From(Color::yellow()));
}

TEST(SoftwareRasterizer, PerspectiveCameraDrawsALitBoxWithDepth) {
    Runtime runtime;
    auto target = std::make_shared<RenderTexture>(40, 30);
    GameObject* cam = GameObject::Create("camera");
    cam->transform()->SetPosition({0, 0, -5});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::black());
    camera->SetTargetTexture(target);
    GameObject* sun = GameObject::Create("sun");
    sun->transform()->SetRotation(Quaternion::Euler(0, 0, 0));  // shining along +z, at the box
    sun->AddComponent<Light>();
    auto material = std::make_shared<Material>();
    material->SetColor(Color(0.5f, 0.5f, 0.5f));
    GameObject* near = GameObject::Create("near box");
    near->AddComponent<MeshFilter>(MeshBuilder::Box());
    near->AddComponent<MeshRenderer>(material);
    auto farMaterial = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    farMaterial->SetColor(Color::red());
    GameObject* far = GameObject::Create("far box");
    far->transform()->SetPosition({0, 0, 3});
    // From the camera, the near front face is 4.5 away with half-height 0.5, a ratio of 0.11; this
    // one is 7.5 away with half-height 2, a ratio of 0.27. The far box therefore shows as a border
    // around the near one.
    far->transform()->SetLocalScale({4, 4, 1});
    far->AddComponent<MeshFilter>(MeshBuilder::Box());
    far->AddComponent<MeshRenderer>(farMaterial);

    camera->Render();
    // Pixels are stored row by row, 40 to a row, so (20, 15) is index 620.
    const auto at = [&](int x, int y) { return target->cpuPixels()[y * 40 + x]; };
    const Color32 centre = at(20, 15);
    EXPECT_GT(centre.r, 150) << "front face lit by the sun and ambient";
    // The far box is pure red with no green, so a high green value can only come from the grey
    // box.
    EXPECT_GT(centre.g, 150) << "the near grey box hides the red one";
    EXPECT_EQ(at(20, 19), Color32(255, 0, 0, 255)) << "the far box shows around it";
    EXPECT_EQ(at(0, 0), Color32(0, 0, 0, 255));
}

}  // namespace
}  // namespace engine
