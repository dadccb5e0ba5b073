/*
 * Checks the arithmetic that turns canvas scale, anchors, offsets, pivot, rotation and scale into
 * screen rectangles. Most tests build a canvas and a few RectTransforms, set their layout values
 * and compare screenRect with numbers worked out by hand. Those reads need no frame; Frame() is
 * run only where the draw list is examined. Canvas coordinates start at the bottom left of a
 * screen that is 800x480 unless a test sets another resolution.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/GUI.h"

namespace engine::test {
namespace {

// Compares each field on its own within a tolerance, so a failure shows which of the four is off
// and float rounding from scaling or rotation does not count.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// The name is also used as the suffix of the generated test's name, so it has to be unique and
// alphanumeric.
struct ScaleCase {
    const char* name;
    Vector2 screen;
    CanvasScaler::ScreenMatchMode mode;
    // 0 follows the width ratio and 1 the height ratio; values between blend the two in log space.
    float match;
    float scale;
    // The screen divided by the scale, in canvas units: 1920 / 2.4 = 800 and 1080 / 2.4 = 450.
    Vector2 canvasSize;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the
// struct's raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

// The game's virtual screen keeps 800 units of width (matching the width), or 480 units of
// height on very wide screens (matching the height, or Expand).
TEST_P(CanvasScaling, FitsTheReferenceResolution) {
    const ScaleCase& c = GetParam();
    Screen::SetResolution(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 480};
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    // No frame has run since the scaler was added and filled in, so both reads must already
    // reflect its current settings.
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 1e-2f);
    // A full-stretch child covers the whole screen in pixels.
    auto* full = MakeWidget(c.name, canvas, {});
    // The widget was made with an empty rectangle, so once the anchors span the parent nothing is
    // added to the canvas size.
    RectTransform::Of(full->gameObject())->SetAnchors({0, 0}, {1, 1});
    ExpectRect(RectTransform::Of(full->gameObject())->screenRect(), {0, 0, c.screen.x, c.screen.y},
               1e-2f);
}

using Mode = CanvasScaler::ScreenMatchMode;
// For 1920x1080 the ratios are 1920 / 800 = 2.4 and 1080 / 480 = 2.25. Expand takes the smaller,
// so the canvas is never below the reference size; Shrink takes the larger, as in 2340 / 800 =
// 2.925, which leaves 1080 / 2.925 = 369.23 units of height.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaling,
    ::testing::Values(
        ScaleCase{"Reference", {800, 480}, Mode::Expand, 0, 1.0f, {800, 480}},
        ScaleCase{"FullHdWidth", {1920, 1080}, Mode::MatchWidthOrHeight, 0, 2.4f, {800, 450}},
        ScaleCase{"FullHdExpand", {1920, 1080}, Mode::Expand, 0, 2.25f, {853.33f, 480}},
        ScaleCase{"WideExpand", {2340, 1080}, Mode::Expand, 0, 2.25f, {1040, 480}},
        ScaleCase{"WideShrink", {2340, 1080}, Mode::Shrink, 0, 2.925f, {800, 369.23f}},
        ScaleCase{"MatchHeight", {1920, 1080}, Mode::MatchWidthOrHeight, 1, 2.25f, {853.33f, 480}},
        // Halfway in log space: sqrt(2.4 × 2.25).
        ScaleCase{"MatchHalf",
                  {1920, 1080},
                  Mode::MatchWidthOrHeight,
                  0.5f,
                  2.32379f,
                  {826.24f, 464.76f}}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiFixture, DegenerateScalerSettingsFallBackToOne) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // A zero reference width would mean dividing by zero, and the negative factor further down
    // would mirror the canvas; both give 1 instead.
    scaler.referenceResolution = {0, 480};
    EXPECT_EQ(scaler.ComputeScaleFactor({800, 480}), 1.0f);
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = -2.0f;
    EXPECT_EQ(scaler.ComputeScaleFactor({800, 480}), 1.0f);
}

TEST_F(UiFixture, AnchorsOffsetsAndPivotPlaceTheRectangle) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas->transform());
    RectTransform* rt = RectTransform::Of(panel);
    // Stretched over the canvas with 10 units of margin left and bottom, 20 right and top.
    rt->SetAnchors({0, 0}, {1, 1});
    // Offsets are measured from the matching anchor corner, so the upper one is negative to move
    // inwards. The size becomes 800 - 10 - 20 = 770 by 480 - 10 - 20 = 450.
    rt->SetOffsetMin({10, 10});
    rt->SetOffsetMax({-20, -20});
    ExpectRect(rt->screenRect(), {10, 10, 770, 450});
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 10}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-20, -20}));

    // A child anchored at the panel's top-right corner, pivot at its own top right.
    GameObject* badge = GameObject::Create("Badge", panel->transform());
    RectTransform* b = RectTransform::Of(badge);
    b->SetAnchors({1, 1}, {1, 1});
    b->SetPivot({1, 1});
    b->SetSizeDelta({50, 30});
    b->SetAnchoredPosition({-5, -5});
    // The panel's top-right corner is at (780, 460), and the badge's own top-right corner sits 5
    // units inside it.
    ExpectRect(b->screenRect(), {780 - 5 - 50, 460 - 5 - 30, 50, 30});
    // rect() is relative to the pivot; with the pivot at the top right the rectangle lies wholly
    // on the negative side.
    ExpectRect(b->rect(), {-50, -30, 50, 30});

    // Half-width anchors: the size follows the parent, sizeDelta adds to it.
    GameObject* bar = GameObject::Create("Bar", panel->transform());
    RectTransform* r = RectTransform::Of(bar);
    r->SetAnchors({0, 0}, {0.5f, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta({0, 40});
    ExpectRect(r->screenRect(), {10, 10, 385, 40});
    // Sets the resulting width, not sizeDelta: the anchors already give 770 / 2 = 385, so a width
    // of 100 takes a sizeDelta of -285.
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(r->rect().width, 100, 1e-4f);
}

TEST_F(UiFixture, InsetFromParentEdgePinsToThatEdge) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* go = GameObject::Create("Pinned", canvas->transform());
    RectTransform* rt = RectTransform::Of(go);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 100);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 40);
    ExpectRect(rt->screenRect(), {800 - 10 - 100, 480 - 5 - 40, 100, 40});
    // Each call settles one axis and replaces what an earlier call set there, so nothing of the
    // right and top pinning remains.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 60);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 0, 60);
    ExpectRect(rt->screenRect(), {0, 0, 60, 60});
}

TEST_F(UiFixture, ScaleAndRollTurnAboutThePivot) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* img = MakeWidget(std::string("Radar"), canvas, {100, 100, 40, 20});
    RectTransform* rt = RectTransform::Of(img->gameObject());
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({120, 110});  // centre stays where it was
    ExpectRect(rt->screenRect(), {100, 100, 40, 20});
    // screenRect is the upright box around the turned widget: 40x20 about (120, 110) becomes
    // 20x40, from x 110 and y 90.
    img->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    ExpectRect(rt->screenRect(), {110, 90, 20, 40});
    // Counter-clockwise: the rectangle's lower-left corner goes to the lower right.
    const auto corners = rt->GetWorldCorners();
    // The lower-left corner is (-20, -10) from the pivot; a counter-clockwise quarter turn gives
    // (10, -20), hence (130, 90).
    EXPECT_NEAR(corners[0].x, 130, 1e-3f);
    EXPECT_NEAR(corners[0].y, 90, 1e-3f);
    img->transform()->SetLocalRotation(Quaternion::identity());
    img->transform()->SetLocalScale({2, 2, 1});
    // Doubling about the centre (120, 110) moves the left edge to 120 - 40 = 80 and the bottom to
    // 110 - 20 = 90.
    ExpectRect(rt->screenRect(), {80, 90, 80, 40});
    EXPECT_TRUE(rt->ContainsScreenPoint({81, 91}));
    EXPECT_FALSE(rt->ContainsScreenPoint({79, 91}));
}

TEST_F(UiFixture, SetPositionPutsThePivotOnAScreenPointUnderAScaledCanvas) {
    Screen::SetResolution(1600, 960);
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetScaleFactor(2.0f);
    auto* marker = MakeWidget(std::string("Marker"), canvas, {0, 0, 30, 30});
    RectTransform* rt = RectTransform::Of(marker->gameObject());
    rt->SetPosition({400, 300});
    EXPECT_NEAR(rt->position().x, 400, 1e-3f);
    EXPECT_NEAR(rt->position().y, 300, 1e-3f);
    // Position is in screen pixels but anchoredPosition in canvas units, so 400 / 2 = 200.
    // Likewise the 30-unit widget covers 60 pixels, and a point 30 pixels from the pivot is 15
    // units away in local space.
    EXPECT_NEAR(rt->anchoredPosition().x, 200, 1e-3f);
    ExpectRect(rt->screenRect(), {400, 300, 60, 60});
    const Vector2 local = rt->ScreenToLocal({430, 330});
    EXPECT_NEAR(local.x, 15, 1e-3f);
    EXPECT_NEAR(local.y, 15, 1e-3f);
}

// Canvases measure from the bottom left, the draw list and the GUI from the top left.
TEST_F(UiFixture, BottomLeftCanvasAndTopLeftGuiMeetInTheDrawList) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeWidget(std::string("Corner"), canvas, {0, 0, 100, 50});
    runtime_.Frame();
    ASSERT_EQ(ui_->drawList().size(), 1u);
    const UiQuad& q = ui_->drawList()[0];
    // Taking the extremes keeps the check independent of corner order. The widget spans 0 to 50
    // from the bottom, which is 480 - 50 = 430 to 480 from the top.
    float minY = 1e9f, maxY = -1e9f;
    for (const Vector2& p : q.positions) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    EXPECT_FLOAT_EQ(minY, 430.0f);
    EXPECT_FLOAT_EQ(maxY, 480.0f);
    // The texture's bottom row (v = 0) is at the bottom of the widget on screen.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q.uvs[i].y == 0.0f, q.positions[i].y == 480.0f);
}

TEST_F(UiFixture, WidgetOutsideACanvasLaysOutInScreenPixelsAndIsNotDrawn) {
    GameObject* go = GameObject::Create("Loose");
    go->AddComponent<Image>();
    RectTransform* rt = RectTransform::Of(go);
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({10, 10});
    // The screen stands in for the parent rectangle: the top-right corner (800, 480) less the
    // 10-pixel size.
    ExpectRect(rt->screenRect(), {790, 470, 10, 10});
    runtime_.Frame();
    EXPECT_TRUE(ui_->drawList().empty());
}

}  // namespace
}  // namespace engine::test
