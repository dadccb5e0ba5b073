/*
 * Paints stamps onto a canvas and checks the result both as a picture read back to memory and as a
 * live texture on an object in the window. The read-back test makes the same picture with and
 * without the current render backend and compares the two pixel by pixel. The on-screen test
 * separates its two cameras by layer, so that the canvas reaches the window only through a
 * material.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/RenderBackend.h"
#include "tests/engine/gl/GlFixture.h"
#include "tests/engine/render/CanvasScene.h"

namespace engine {
namespace {

class RenderTextureTest : public test::GlFixture {
protected:
    // The mix covers overlapping opaque stamps, a turned half-transparent one and one with a
    // picture, so blending, rotation and sampling all enter the comparison.
    void Paint(test::CanvasScene& canvas) {
        canvas.Stamp({0.5f, 0.5f, 0}, Color::red());
        canvas.Stamp({0.75f, 0.75f, 0}, Color::green());
        canvas.Stamp({-0.3f, -0.4f, 0}, Color(1, 1, 1, 0.5f))
            ->transform()
            ->SetRotation(Quaternion::Euler(0, 0, 30));
        canvas.Stamp({0.5f, -0.5f, 0}, Color::white(), canvas.decal);
    }
};

// What the game keeps of a canvas must not hang on the GPU: with a GPU renderer the read-back is
// the very picture a headless run gets, stamps made since the last frame included.
TEST_F(RenderTextureTest, ReadBackIsTheSameWithTheGpuAsWithoutAndShowsStampsAtOnce) {
    test::CanvasScene canvas;
    runtime_->RunFrames(1);
    Paint(canvas);  // after the frame's render: read-back must draw them itself
    const auto withGpu = canvas.ReadBack();

    RenderBackend* backend = RenderBackend::current();
    // With no current backend the read-back has to draw the canvas without the GPU. The backend is
    // put back afterwards because the fixture's runtime is still using it.
    RenderBackend::SetCurrent(nullptr);
    const auto cpu = canvas.ReadBack();
    RenderBackend::SetCurrent(backend);

    EXPECT_EQ(withGpu->GetPixel32(36, 36), Color32(255, 0, 0, 255));
    EXPECT_EQ(withGpu->GetPixel32(50, 50), Color32(0, 255, 0, 255));
    // The white tint leaves the decal's colours as they are: red at this point and blue further
    // right.
    EXPECT_EQ(withGpu->GetPixel32(36, 16), Color32(255, 0, 0, 255)) << "the decal's own picture";
    EXPECT_EQ(withGpu->GetPixel32(60, 16), Color32(0, 0, 255, 255));
    // This compares the sizes and each pixel exactly, with no tolerance for rounding.
    EXPECT_TRUE(std::equal(withGpu->GetPixels32().begin(), withGpu->GetPixels32().end(),
                           cpu->GetPixels32().begin(), cpu->GetPixels32().end()));
}

TEST_F(RenderTextureTest, AMaterialShowsTheLiveCanvasOnScreen) {
    test::CanvasScene canvas;
    canvas.Stamp({0, 0, 0}, Color::red())->transform()->SetLocalScale({5, 5, 1});
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 0, -100});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::black());
    // Only layer 3 is drawn here, so the camera sees the body but not the stamps themselves.
    camera->SetCullingMask(1 << 3);
    auto body = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
    body->SetMainTexture(canvas.target);
    GameObject* car = GameObject::Create("body");
    car->SetLayer(3);
    car->transform()->SetPosition({0, 0, -90});
    car->AddComponent<MeshFilter>(MeshBuilder::Quad(4, 4));
    car->AddComponent<MeshRenderer>(body);
    runtime_->RunFrames(2);
    const auto frame = Frame();
    EXPECT_EQ(frame->GetPixel32(320, 180), Color32(255, 0, 0, 255)) << "the canvas on the body";
    // The body reaches 2 units either side of the centre, 10 units ahead, so this corner lies well
    // outside it and shows the background.
    EXPECT_EQ(frame->GetPixel32(10, 10), Color32(0, 0, 0, 255))
        << "the canvas camera stays off screen";
}

}  // namespace
}  // namespace engine
