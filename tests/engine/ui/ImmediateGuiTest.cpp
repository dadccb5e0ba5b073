/*
 * Runs small OnGUI lambdas inside a test runtime and checks what they leave behind. A test hands a
 * lambda to Script, injects or requests a press, and calls runtime_.Frame(); the GUI pass in that
 * frame runs the lambda, and the test reads back counters, recorded controls and quads in the draw
 * list. Input given between two frames is seen only by the next one. GUI rectangles and quads
 * count y downwards from the top, while injected touches count it upwards from the bottom of a
 * 480-pixel screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "UiFixture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GUIUtility.h"

namespace engine::test {
namespace {

// Runs a piece of GUI code in every GUI pass, as a game component's OnGUI would.
class GuiScript : public Behaviour {
public:
    // Empty until Script assigns it after AddComponent, hence the test before the call: an empty
    // std::function throws when invoked.
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

class ImmediateGui : public UiFixture {
protected:
    // The component keeps the callable and runs it in later frames, so locals captured by
    // reference must still be alive at the test's last Frame().
    GuiScript* Script(std::function<void()> draw) {
        auto* script = GameObject::Create("Gui")->AddComponent<GuiScript>();
        script->draw = std::move(draw);
        return script;
    }
};

TEST_F(ImmediateGui, AHeadlessRunPressesAButtonFoundByItsText) {
    int presses = 0;
    int frame = 0, pressedInFrame = -1;
    Script([&] {
        ++frame;
        if (GUI::Button({300, 200, 200, 80}, "Go")) {
            ++presses;
            pressedInFrame = frame;
        }
    });
    runtime_.Frame();  // Start, then the first pass draws the button
    ASSERT_NE(ui_->FindGuiButton("Go"), nullptr);
    EXPECT_EQ(ui_->FindGuiButton("Go")->screenRect, (Rect{300, 200, 200, 80}));
    EXPECT_FALSE(ui_->PressGuiButton("Missing"));
    // The request waits for the next pass, where Button returns true once; presses stays 0 until
    // Frame() runs.
    ASSERT_TRUE(ui_->PressGuiButton("Go"));
    runtime_.Frame();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(pressedInFrame, frame) << "pressed in the very next frame";
    EXPECT_TRUE(ui_->FindGuiButton("Go")->clicked);
    runtime_.RunFrames(3);
    EXPECT_EQ(presses, 1) << "one tap, one press";
}

TEST_F(ImmediateGui, AFingerPressesOnReleaseInsideTheButtonOnly) {
    int presses = 0;
    Script([&] { presses += GUI::Button({0, 0, 100, 100}, "Pause") ? 1 : 0; });
    runtime_.Frame();
    // Touch coordinates are bottom-left: y 430 is 50 pixels below the top edge.
    const Texture2D* normal = GUISkin::Default().button.normal.background.get();
    const Texture2D* held = GUISkin::Default().button.active.background.get();
    // The background is the first quad the button emits, so its texture tells which look was
    // drawn.
    EXPECT_EQ(ui_->drawList()[0].texture, normal);
    Input::InjectTouchBegin(0, {50, 430});
    runtime_.Frame();
    EXPECT_EQ(presses, 0) << "nothing on the press itself";
    EXPECT_EQ(ui_->drawList()[0].texture, held) << "the pressed look while held";
    // Ten pixels away from the press on each axis but still inside: y 420 is 60 below the top
    // edge, and the button reaches down to 100.
    Input::InjectTouchEnd(0, {60, 420});
    runtime_.Frame();
    EXPECT_EQ(presses, 1);

    Input::InjectTouchBegin(0, {50, 430});
    runtime_.Frame();
    Input::InjectTouchEnd(0, {300, 200});  // dragged off the button
    runtime_.Frame();
    EXPECT_EQ(presses, 1);
    Input::InjectTouchBegin(0, {300, 200});  // pressed elsewhere, released on it
    runtime_.Frame();
    Input::InjectTouchEnd(0, {50, 430});
    runtime_.Frame();
    EXPECT_EQ(presses, 1);
}

TEST_F(ImmediateGui, OneTapPressesOneOfTwoOverlappingButtonsAndNotDisabledOnes) {
    int first = 0, second = 0, disabled = 0;
    Script([&] {
        // GUI::enabled is shared state that applies to the calls after it, so it is set back
        // before the two live buttons. The disabled one comes first in the same place to show that
        // it does not swallow the tap.
        GUI::enabled = false;
        disabled += GUI::Button({0, 0, 100, 100}, "Off") ? 1 : 0;
        GUI::enabled = true;
        first += GUI::Button({0, 0, 100, 100}, "A") ? 1 : 0;
        second += GUI::Button({0, 0, 100, 100}, "B") ? 1 : 0;
    });
    // This point is in GUI coordinates and lies in all three rectangles. The first enabled call,
    // "A", uses the tap up, so "B" no longer sees it.
    ui_->ClickGui({50, 50});
    runtime_.Frame();
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(ImmediateGui, RotationAboutAPivotTurnsTheDrawnTextureClockwise) {
    auto wheel = std::make_shared<Texture2D>(8, 8);
    Script([&] {
        GUI::color = Color(1, 1, 1, 220.0f / 255.0f);
        GUIUtility::RotateAroundPivot(90, {150, 150});
        GUI::DrawTexture({100, 100, 100, 100}, wheel.get());
        // The matrix stays in force for later calls. Without this reset the second texture's
        // corner (0, 0) would be turned about (150, 150) to (300, 0).
        GUI::matrix = Matrix4x4::identity();
        GUI::DrawTexture({0, 0, 10, 10}, wheel.get());
    });
    runtime_.Frame();
    ASSERT_EQ(ui_->drawList().size(), 2u);
    const UiQuad& q = ui_->drawList()[0];
    // The picture's top-left corner (100, 100) turns a quarter clockwise to the top right.
    EXPECT_NEAR(q.positions[0].x, 200, 1e-3f);
    EXPECT_NEAR(q.positions[0].y, 100, 1e-3f);
    // positions[1] is the top-right corner: (200, 100) lies (50, -50) from the pivot, and a
    // clockwise quarter turn with y pointing down makes that (50, 50), hence (200, 200).
    EXPECT_NEAR(q.positions[1].x, 200, 1e-3f);
    EXPECT_NEAR(q.positions[1].y, 200, 1e-3f);
    EXPECT_FLOAT_EQ(q.color.a, 220.0f / 255.0f);
    EXPECT_EQ(q.texture, wheel.get());
    EXPECT_EQ(ui_->drawList()[1].positions[0], (Vector2{0, 0})) << "restored matrix";
}

TEST_F(ImmediateGui, DepthOrdersScriptsAndCanvasesDrawFirst) {
    auto tex = std::make_shared<Texture2D>(4, 4);
    Canvas* canvas = MakeCanvas("Hud");
    MakeWidget("Panel", canvas, {0, 0, 10, 10});
    Script([&] {
        // A smaller depth is nearer the viewer and is emitted later. The x values 1, 2 and 3 only
        // label the calls; the expected order is 2, 3, 1, as equal depths keep their call order.
        GUI::depth = 0;
        GUI::DrawTexture({1, 0, 1, 1}, tex.get());  // front
        GUI::depth = 2;
        GUI::DrawTexture({2, 0, 1, 1}, tex.get());  // back
        GUI::DrawTexture({3, 0, 1, 1}, tex.get());  // back, after the other one
    });
    runtime_.Frame();
    const auto& quads = ui_->drawList().quads();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].texture, nullptr) << "the canvas panel";
    EXPECT_EQ(quads[1].positions[0].x, 2);
    EXPECT_EQ(quads[2].positions[0].x, 3);
    EXPECT_EQ(quads[3].positions[0].x, 1);
}

TEST_F(ImmediateGui, ScaleModesFitCropOrStretch) {
    auto wide = std::make_shared<Texture2D>(200, 100);
    Script([&] {
        // A 200x100 picture in a 100x100 square: fitting halves it to 100x50 and centres it, y 25
        // to 75. Cropping fills the square by height and shows the middle half of the width, u
        // 0.25 to 0.75.
        GUI::DrawTexture({0, 0, 100, 100}, wide.get(), ScaleMode::ScaleToFit);
        GUI::DrawTexture({0, 0, 100, 100}, wide.get(), ScaleMode::ScaleAndCrop);
        GUI::DrawTexture({0, 0, 100, 100}, nullptr);
    });
    runtime_.Frame();
    ASSERT_EQ(ui_->drawList().size(), 2u);
    const UiQuad& fit = ui_->drawList()[0];
    EXPECT_EQ(fit.positions[0], (Vector2{0, 25}));
    EXPECT_EQ(fit.positions[2], (Vector2{100, 75}));
    const UiQuad& crop = ui_->drawList()[1];
    EXPECT_EQ(crop.positions[2], (Vector2{100, 100}));
    EXPECT_FLOAT_EQ(crop.uvs[0].x, 0.25f);
    EXPECT_FLOAT_EQ(crop.uvs[1].x, 0.75f);
    EXPECT_EQ(log_.problems(), 1) << "the null texture is reported";
}

TEST_F(ImmediateGui, SkinFromResourcesWithStylesChangedAtRunTime) {
    Resources::RegisterAsset<GUISkin>("MainGui", [] {
        auto skin = std::make_shared<GUISkin>();
        GUIStyle label("GameLabelSpeed");
        label.normal.textColor = Color::yellow();
        skin->AddStyle(label);
        GUIStyle missions("MissionsBT");
        missions.normal.background = std::make_shared<Texture2D>(4, 4);
        skin->AddStyle(missions);
        return skin;
    });
    const std::shared_ptr<GUISkin> skin = Resources::Load<GUISkin>("MainGui");
    ASSERT_NE(skin, nullptr);
    auto blink = std::make_shared<Texture2D>(4, 4);
    int size = 16;
    Script([&] {
        GUI::skin = skin.get();
        // GetStyle hands back the skin's own style, so writing to it changes what the Label below
        // draws; size is read anew in each pass.
        GUI::skin->GetStyle("GameLabelSpeed").fontSize = size;
        GUI::Label({0, 0, 400, 50}, "88 km/h", "GameLabelSpeed");
        GUI::Label({0, 200, 10, 10}, "x", "NoSuchStyle");
        GUI::Button({0, 100, 100, 50}, "", "MissionsBT");
    });
    runtime_.Frame();
    const auto& controls = ui_->guiControls();
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[0].style, "GameLabelSpeed");
    EXPECT_EQ(controls[1].style, "none");
    EXPECT_EQ(ui_->FindGuiButtonByStyle("MissionsBT")->rect, (Rect{0, 100, 100, 50}));
    EXPECT_EQ(log_.problems(), 1) << "one warning for the unknown style";
    const UiQuad& background = ui_->drawList().quads().back();
    EXPECT_EQ(background.texture, skin->GetStyle("MissionsBT").normal.background.get());

    skin->GetStyle("MissionsBT").normal.background = blink;
    runtime_.Frame();
    EXPECT_EQ(log_.problems(), 1) << "reported once, not every frame";
    EXPECT_EQ(ui_->drawList().quads().back().texture, blink.get());

    if (!Font::Default()->hasOutlines()) return;
    // Measures the speed label only: font atlas quads whose top is no lower than y 60, which
    // leaves out the "x" at y 200. If neither frame had a match, both heights would be -2e9 and
    // their ratio of 1 would fail the last check.
    auto glyphHeight = [&] {
        float top = 1e9f, bottom = -1e9f;
        for (const UiQuad& q : ui_->drawList().quads()) {
            if (q.texture != Font::Default()->atlasTexture() || q.positions[0].y > 60) continue;
            for (const Vector2& p : q.positions)
                top = std::min(top, p.y), bottom = std::max(bottom, p.y);
            EXPECT_EQ(q.color, Color::yellow());
        }
        return bottom - top;
    };
    const float small = glyphHeight();
    size = 32;
    runtime_.Frame();
    EXPECT_NEAR(glyphHeight() / small, 2.0f, 0.25f);
}

TEST_F(ImmediateGui, CallsOutsideTheGuiPassDoNothing) {
    // No GUI pass is running, so the calls are not queued either: the frame that follows records
    // no control and no quad.
    EXPECT_FALSE(GUI::Button({0, 0, 100, 100}, "Go"));
    GUI::Label({0, 0, 100, 100}, "x");
    runtime_.Frame();
    EXPECT_TRUE(ui_->guiControls().empty());
    EXPECT_TRUE(ui_->drawList().empty());
}

}  // namespace
}  // namespace engine::test
