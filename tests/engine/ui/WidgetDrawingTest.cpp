/*
 * Checks what widgets put on the UI draw list, from the geometry of partly filled images up to
 * whole frames. The fill tests call ImageFill directly and measure the returned quads with two
 * helpers, one for total area and one for whether a point is covered. The fixture tests build a
 * canvas and widgets, run frames and then read the draw list or the widget's state. A change to a
 * widget shows in the list only after the next frame, so a Frame call stands between a change and
 * its check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiAnimation.h"

namespace engine::test {
namespace {

// Sums the shoelace formula over the pieces and takes the absolute value only at the end, so the
// pieces must share one winding or they would cancel out. Overlaps count twice, which the
// comparison with the expected area then shows. A 10 × 10 square sums to 200 and gives 100.
float Area(const std::vector<ImageFill::Piece>& pieces) {
    float area = 0.0f;
    for (const auto& p : pieces) {
        const auto& v = p.positions;
        for (int i = 0; i < 4; ++i) {
            const Vector2& a = v[i];
            const Vector2& b = v[(i + 1) % 4];
            area += a.x * b.y - b.x * a.y;
        }
    }
    return std::fabs(area) * 0.5f;
}

// A point is inside a convex quad when it lies on the same side of each edge. The sign of the
// first usable cross product sets the side, so either winding works.
bool Covers(const std::vector<ImageFill::Piece>& pieces, Vector2 p) {
    for (const auto& piece : pieces) {
        const auto& v = piece.positions;
        int sign = 0;
        bool inside = true;
        for (int i = 0; i < 4 && inside; ++i) {
            const Vector2 a = v[i], b = v[(i + 1) % 4];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            // A near-zero cross product comes from two equal corners, as in a triangle stored as a
            // quad, or from a point on the edge's line. Neither tells a side.
            if (std::fabs(cross) < 1e-6f) continue;
            const int s = cross > 0 ? 1 : -1;
            inside = sign == 0 || s == sign;
            sign = s;
        }
        // A sign still at 0 means that no edge gave a side, as in a piece collapsed to a line,
        // which covers nothing.
        if (inside && sign != 0) return true;
    }
    return false;
}

// One fill setting with two probe points. What origin means depends on the method: 0 is the left
// edge for Horizontal, the bottom edge for Radial360 and the bottom-left corner for Radial90.
struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 inside;   // normalised point that must be filled
    Vector2 outside;  // and one that must not
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageFilling : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFilling, CoversTheRightShareFromTheRightOrigin) {
    const FillCase& c = GetParam();
    // The rectangle is off zero and not square, so a lost offset or swapped width and height would
    // show.
    const Rect rect{10, 20, 200, 100};
    const auto pieces =
        ImageFill::Build(rect, {0, 0, 1, 1}, c.method, c.origin, c.amount, c.clockwise);
    EXPECT_NEAR(Area(pieces), c.amount * rect.width * rect.height, 1e-1f);
    // Maps a normalised point into the rectangle. For HorizontalLeft the fill ends at x = 10 + 0.3
    // × 200 = 70; its probes land at 50, inside, and 90, outside.
    auto at = [&](Vector2 n) {
        return Vector2{rect.x + n.x * rect.width, rect.y + n.y * rect.height};
    };
    EXPECT_TRUE(Covers(pieces, at(c.inside)));
    EXPECT_FALSE(Covers(pieces, at(c.outside)));
    // The uv range passed in is the full 0 to 1, so a corner's uv must equal its normalised
    // position: x = 70 gives u = 0.3.
    for (const auto& p : pieces) {
        for (int i = 0; i < 4; ++i) {  // uvs follow the positions
            EXPECT_NEAR(p.uvs[i].x, (p.positions[i].x - rect.x) / rect.width, 1e-4f);
            EXPECT_NEAR(p.uvs[i].y, (p.positions[i].y - rect.y) / rect.height, 1e-4f);
        }
    }
}

// Amounts at which the swept area is an exact share of the picture (the sweep is measured in
// the image's normalised square).
INSTANTIATE_TEST_SUITE_P(
    Methods, ImageFilling,
    ::testing::Values(
        FillCase{
            "HorizontalLeft", FillMethod::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, {0.4f, 0.5f}},
        FillCase{
            "HorizontalRight", FillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, {0.6f, 0.5f}},
        FillCase{"VerticalTop", FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.7f}, {0.5f, 0.3f}},
        FillCase{"Radial360BottomClockwise",
                 FillMethod::Radial360,
                 0,
                 true,
                 0.25f,
                 {0.3f, 0.2f},
                 {0.7f, 0.2f}},
        FillCase{"Radial360BottomCounter",
                 FillMethod::Radial360,
                 0,
                 false,
                 0.25f,
                 {0.7f, 0.2f},
                 {0.3f, 0.2f}},
        FillCase{
            "Radial360TopHalf", FillMethod::Radial360, 2, true, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        FillCase{
            "Radial360Eighth", FillMethod::Radial360, 1, false, 0.125f, {0.9f, 0.6f}, {0.6f, 0.9f}},
        FillCase{
            "Radial360Almost", FillMethod::Radial360, 0, true, 0.75f, {0.3f, 0.8f}, {0.7f, 0.2f}},
        FillCase{
            "Radial180Bottom", FillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        FillCase{
            "Radial90BottomLeft", FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.6f}, {0.6f, 0.2f}},
        // Counter-clockwise from the top-right corner starts along the top edge.
        FillCase{"Radial90TopRightCounter",
                 FillMethod::Radial90,
                 2,
                 false,
                 0.5f,
                 {0.2f, 0.6f},
                 {0.6f, 0.2f}}),
    [](const auto& info) { return info.param.name; });

TEST(ImageFillEnds, EmptyAndFullAndOutOfRange) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(ImageFill::Build(r, {0, 0, 1, 1}, FillMethod::Radial360, 0, 0.0f, true).empty());
    EXPECT_TRUE(ImageFill::Build(r, {0, 0, 1, 1}, FillMethod::Radial360, 0, -1.0f, true).empty());
    // An amount above 1 counts as full, and an origin beyond those in the table must still give
    // the whole 10 × 10 area.
    EXPECT_NEAR(Area(ImageFill::Build(r, {0, 0, 1, 1}, FillMethod::Radial360, 9, 7.0f, true)),
                100.0f, 1e-3f);
}

TEST_F(UiFixture, FilledImageDrawsItsPartAndSpriteCoordinates) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* bar = MakeWidget("Progress", canvas, {0, 0, 200, 20});
    auto texture = std::make_shared<Texture2D>(64, 32);
    // The sprite starts at row 16 of 32, so its v begins at 0.5. Filling half of the 200-unit bar
    // ends at x = 100, and at u = 0.5 because the sprite spans the texture's full width.
    bar->SetSprite(Sprite::Create(texture, {0, 16, 64, 16}));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    runtime_.Frame();
    ASSERT_EQ(ui_->drawList().size(), 1u);
    const UiQuad& q = ui_->drawList()[0];
    EXPECT_EQ(q.texture, texture.get());
    float right = 0.0f, maxU = 0.0f, minV = 1.0f;
    for (int i = 0; i < 4; ++i) {
        right = std::max(right, q.positions[i].x);
        maxU = std::max(maxU, q.uvs[i].x);
        minV = std::min(minV, q.uvs[i].y);
    }
    EXPECT_FLOAT_EQ(right, 100.0f);
    EXPECT_FLOAT_EQ(maxU, 0.5f);
    EXPECT_FLOAT_EQ(minV, 0.5f) << "the sprite is the upper half of the texture";

    // NaN compares false with everything and can slip through a plain range clamp, so it is
    // checked on its own: it must be stored as 0 and draw nothing.
    bar->SetFillAmount(std::nanf(""));
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    runtime_.Frame();
    EXPECT_TRUE(ui_->drawList().empty());
}

// The renderer draws the list at the end of the frame, after the frame's destroys and scene
// changes: a texture whose last owner went in between must still be there for it.
TEST_F(UiFixture, TexturesOfWidgetsDestroyedThisFrameLiveUntilTheListIsDrawn) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeWidget("Dialog", canvas, {0, 0, 10, 10});
    auto texture = std::make_shared<Texture2D>(4, 4);
    // Only a weak pointer stays in the test, and the shared one is moved into the sprite below. A
    // strong copy kept here would stop the texture from ever expiring and defeat the last checks.
    const std::weak_ptr<Texture2D> watch = texture;
    image->SetSprite(Sprite::Create(std::move(texture)));
    Object::Destroy(image->gameObject());
    runtime_.Frame();
    // The widget destroyed before the frame is still drawn in it. Its quad refers to the texture
    // by raw pointer, so something else has to own the texture until the next frame replaces the
    // list.
    ASSERT_EQ(ui_->drawList().size(), 1u);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(ui_->drawList()[0].texture, watch.lock().get());
    runtime_.Frame();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(ui_->drawList().empty());
}

TEST_F(UiFixture, ShowHideColourAndGroupAlpha) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeWidget("Tinted", canvas, {0, 0, 10, 10});
    image->SetColor(Color(0.5f, 0.5f, 0.5f, 100.0f / 255.0f));
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    runtime_.Frame();
    ASSERT_EQ(ui_->drawList().size(), 1u);
    // The group's alpha multiplies the image's own, 100/255 × 0.5 = 50/255, and leaves the colour
    // channels alone.
    EXPECT_FLOAT_EQ(ui_->drawList()[0].color.a, 50.0f / 255.0f);
    EXPECT_FLOAT_EQ(ui_->drawList()[0].color.r, 0.5f);
    image->SetEnabled(false);
    runtime_.Frame();
    EXPECT_TRUE(ui_->drawList().empty());
    // Enabled again first, so that the empty list below can only come from the inactive canvas.
    image->SetEnabled(true);
    canvas->gameObject()->SetActive(false);
    runtime_.Frame();
    EXPECT_TRUE(ui_->drawList().empty());
}

TEST_F(UiFixture, AnimationsLoopWithTimeAndPutTheWidgetBackWhenSwitchedOff) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* badge = MakeWidget("Badge", canvas, {100, 100, 50, 50});
    auto* pulse = badge->gameObject()->AddComponent<UiAnimation>();
    pulse->from = {1, 1};
    pulse->to = {2, 2};
    pulse->duration = 0.5f;
    pulse->smooth = false;
    // With steps of 0.125 s and a duration of 0.5 s, four frames make one full sweep. Smoothing is
    // off, so the scale is linear in time: 1.5 after two frames, 2 after four and 1.5 again after
    // six.
    runtime_.SetFrameDeltaTime(0.125f);
    runtime_.RunFrames(2);  // Start in the first frame, two Updates: 0.25 s
    EXPECT_NEAR(badge->transform()->localScale().x, 1.5f, 1e-4f);
    runtime_.RunFrames(2);
    EXPECT_NEAR(badge->transform()->localScale().x, 2.0f, 1e-4f);
    runtime_.RunFrames(2);
    EXPECT_NEAR(badge->transform()->localScale().x, 1.5f, 1e-4f) << "and back";
    Time::SetTimeScale(0.0f);
    runtime_.RunFrames(2);
    EXPECT_NEAR(badge->transform()->localScale().x, 1.5f, 1e-4f) << "paused with the game";
    // The time scale is global, so it must return to 1 or the fade below would stand still.
    Time::SetTimeScale(1.0f);
    // The scale is checked before another frame runs, so disabling must restore it at once. The
    // two frames that follow show that it is not animated again.
    pulse->SetEnabled(false);
    EXPECT_EQ(badge->transform()->localScale(), Vector3::one());
    runtime_.RunFrames(2);
    EXPECT_EQ(badge->transform()->localScale(), Vector3::one());

    auto* fade = badge->gameObject()->AddComponent<UiAnimation>();
    fade->property = UiAnimation::Property::Alpha;
    fade->from = {0, 0};
    fade->to = {1, 1};
    fade->loop = UiAnimation::Loop::Once;
    fade->duration = 0.25f;
    fade->smooth = false;
    // Four frames are 0.5 s, twice the duration, so a fade that looped would not be sure to rest
    // at 1.
    runtime_.RunFrames(4);
    EXPECT_FLOAT_EQ(badge->color().a, 1.0f);
}

}  // namespace
}  // namespace engine::test
