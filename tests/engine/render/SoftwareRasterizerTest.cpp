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

namespace engine {
namespace {

// The painting tool's set-up: an orthographic camera looking at a 2 x 2 canvas with a textured
// background quad, sprites stamped on top, read back through a render texture.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = std::make_shared<RenderTexture>(64, 64);
        GameObject* cam = GameObject::Create("canvas camera");
        cam->transform()->SetPosition({0, 0, -10});
        camera_ = cam->AddComponent<Camera>();
        camera_->SetOrthographic(true);
        camera_->SetOrthographicSize(1);
        camera_->SetClearFlags(CameraClearFlags::SolidColor);
        camera_->SetBackgroundColor(Color::black());
        camera_->SetTargetTexture(target_);

        auto base = std::make_shared<Texture2D>(2, 2);
        base->Fill(Color::blue());
        base->Apply();
        baseMaterial_ = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
        baseMaterial_->SetMainTexture(base);
        GameObject* background = GameObject::Create("background");
        background->transform()->SetPosition({0, 0, 1});
        background->AddComponent<MeshFilter>(MeshBuilder::Quad(2, 2));
        background->AddComponent<MeshRenderer>(baseMaterial_);

        auto white = std::make_shared<Texture2D>(16, 16);
        white->Fill(Color::white());
        white->Apply();
        brush_ = Sprite::Create(white, 16.0f);  // one world unit across
    }

    SpriteRenderer* Stamp(const Vector3& at, const Color& color) {
        GameObject* go = GameObject::Create("stamp");
        go->transform()->SetPosition(at);
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->SetSprite(brush_);
        sprite->SetColor(color);
        return sprite;
    }

    std::unique_ptr<Texture2D> ReadBack() {
        auto out = std::make_unique<Texture2D>(64, 64, TextureFormat::RGB24, false);
        RenderTexture::SetActive(target_.get());
        out->ReadPixels(Rect(0, 0, 64, 64), 0, 0);
        RenderTexture::SetActive(nullptr);
        return out;
    }

    Runtime runtime_;
    std::shared_ptr<RenderTexture> target_;
    Camera* camera_ = nullptr;
    std::shared_ptr<Material> baseMaterial_;
    std::shared_ptr<Sprite> brush_;
};

TEST_F(CanvasTest, StampsCoverTheBackgroundInTheOrderTheyWereMade) {
    Stamp({0.5f, 0.5f, 0}, Color::red());
    Stamp({0.75f, 0.75f, 0}, Color::green());
    Stamp({-0.5f, -0.5f, 0}, Color(1, 1, 1, 0.5f));
    const auto pixels = ReadBack();
    EXPECT_EQ(pixels->GetPixel32(8, 56), Color32(0, 0, 255, 255)) << "background";
    EXPECT_EQ(pixels->GetPixel32(36, 36), Color32(255, 0, 0, 255)) << "first stamp";
    EXPECT_EQ(pixels->GetPixel32(50, 50), Color32(0, 255, 0, 255)) << "later stamp on top";
    const Color32 half = pixels->GetPixel32(16, 16);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_NEAR(half.b, 255, 1);
}

TEST_F(CanvasTest, AQuadCoversEveryPixelOnceAlongItsDiagonal) {
    // A repaint stamp: one big half-transparent quad. A pixel drawn twice or skipped on the
    // seam between its triangles would show as a line across the body.
    Stamp({0, 0, 0}, Color(1, 1, 1, 0.5f))->transform()->SetLocalScale({5, 5, 1});
    const auto pixels = ReadBack();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color32 c = pixels->GetPixel32(x, y);
            ASSERT_NEAR(c.r, 128, 1) << x << "," << y;
            ASSERT_NEAR(c.b, 255, 1) << x << "," << y;
        }
    }
}

TEST_F(CanvasTest, TheBackgroundShowsWhateverTextureTheMaterialHoldsNow) {
    auto painted = std::make_shared<Texture2D>(4, 4);
    painted->Fill(Color::yellow());
    painted->Apply();
    baseMaterial_->SetMainTexture(painted);
    const Color32 c = ReadBack()->GetPixel32(10, 10);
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
    far->transform()->SetLocalScale({4, 4, 1});
    far->AddComponent<MeshFilter>(MeshBuilder::Box());
    far->AddComponent<MeshRenderer>(farMaterial);

    camera->Render();
    const auto at = [&](int x, int y) { return target->cpuPixels()[y * 40 + x]; };
    const Color32 centre = at(20, 15);
    EXPECT_GT(centre.r, 150) << "front face lit by the sun and ambient";
    EXPECT_GT(centre.g, 150) << "the near grey box hides the red one";
    EXPECT_EQ(at(20, 19), Color32(255, 0, 0, 255)) << "the far box shows around it";
    EXPECT_EQ(at(0, 0), Color32(0, 0, 0, 255));
}

}  // namespace
}  // namespace engine
