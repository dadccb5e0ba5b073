#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gl/GraphicsModule.h"
#include "engine/render/Texture2D.h"
#include "garage/PaintMenu.h"
#include "garage/TexturePainter.h"
#include "tests/garage/GarageFixture.h"

namespace {

using engine::Vector2;

constexpr Vector2 strokeFrom{560.0f, 330.0f};  // on the car's flank in the paint view
constexpr Vector2 strokeTo{740.0f, 345.0f};

// The live canvas draws each stamp once and keeps it; what an undo, a late slider or a flatten
// takes away must still go. Run with the GPU (stamps drawn as they come) and without (drawn
// all at once when read), the same presses must flatten to the same picture.
class GaragePaintCanvasTest : public GarageFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        if (!GetParam()) return;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::GraphicsOptions options;
        options.offscreen = true;
        options.width = 1280;
        options.height = 720;
        auto graphics = engine::GraphicsModule::Create(options);
        if (!graphics) GTEST_SKIP() << "no OpenGL context";
        runtime.AddModule(std::move(graphics));
    }

    static PaintMenu& Menu() { return *Object(PaintMenu::objectName)->GetComponent<PaintMenu>(); }
    static TexturePainter& Painter() { return *Menu().myTexturePainter; }
    // A stroke as the fixture draws it; the uv of the press's first stamp.
    Vector2 StrokeUv(Vector2 from, Vector2 to, int frames) {
        Stroke(from, to, frames);
        const std::string press = LastTrace("paintpress");
        return {static_cast<float>(Field(press, "u")), static_cast<float>(Field(press, "v"))};
    }
    static engine::Color32 At(const engine::Texture2D& texture, Vector2 uv) {
        return texture.GetPixel32(static_cast<int>(uv.x * texture.width()),
                                  static_cast<int>(uv.y * texture.height()));
    }
    static void ExpectNear(engine::Color32 seen, engine::Color32 wanted, const char* what) {
        EXPECT_NEAR(seen.r, wanted.r, 16) << what;
        EXPECT_NEAR(seen.g, wanted.g, 16) << what;
        EXPECT_NEAR(seen.b, wanted.b, 16) << what;
    }
};

TEST_P(GaragePaintCanvasTest, WhatIsTakenBackLeavesTheCanvasAndWhatStaysIsThere) {
    OpenGarage();
    ASSERT_TRUE(Press("CustumPaintBT"));
    runtime.RunFor(1.0);
    const auto before =
        std::dynamic_pointer_cast<engine::Texture2D>(Painter().baseMaterial->mainTexture());
    ASSERT_TRUE(before);

    const Vector2 kept = StrokeUv(strokeFrom, strokeTo, 12);
    const Vector2 undone = StrokeUv({600.0f, 300.0f}, {650.0f, 300.0f}, 3);
    Menu().OnUndo();
    runtime.Frame();

    Menu().OnClickSelectTool(1);
    runtime.RunFor(0.3);
    const Vector2 shrunk = StrokeUv({620.0f, 315.0f}, {620.0f, 315.0f}, 0);
    ASSERT_EQ(Painter().allBrushes.size(), 1u) << "the decal went down";
    Painter().SetDecalSize(0.0f);
    runtime.Frame();

    Menu().OnClickSelectTool(1);
    Menu().OnClickSelectTool(1);
    ASSERT_EQ(Painter().mode, Painter_BrushMode::REPAINT);
    runtime.RunFor(0.3);
    Menu().SetColorPick(engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    Stroke(strokeFrom, strokeFrom, 0);
    ASSERT_EQ(Painter().allBrushes.size(), 1u) << "the body repainted";
    Menu().OnUndo();
    runtime.Frame();

    ASSERT_TRUE(Painter().SaveTextureOnHDD(folder() / "car1.jpg"));  // flattens even with no stamps
    const auto flat =
        std::dynamic_pointer_cast<engine::Texture2D>(Painter().baseMaterial->mainTexture());
    ASSERT_TRUE(flat);
    ExpectNear(At(*flat, kept), engine::Color32(75, 150, 255, 255), "the kept stroke");
    ExpectNear(At(*flat, undone), At(*before, undone), "the undone stroke");
    ExpectNear(At(*flat, shrunk), At(*before, shrunk), "the decal shrunk to nothing");
    const Vector2 elsewhere{0.1f, 0.1f};
    ExpectNear(At(*flat, elsewhere), At(*before, elsewhere), "the undone repaint");
}

INSTANTIATE_TEST_SUITE_P(Paths, GaragePaintCanvasTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gpu" : "Cpu"; });

}  // namespace
