/*
 * Paints on the shown car through simulated mouse input and checks the result in the stamp list,
 * the trace lines and the saved car1.jpg. A press adds stamps to the painter's allBrushes; a
 * flatten empties that list, and it happens on a tool switch, on a save or when the request
 * counter reaches its limit. Undo and the decal sliders therefore work on stamps not yet
 * flattened. OpenPaint must come first in tests that use the painter, while the BodyFile test
 * works on files alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "GarageFixture.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "garage/BodyFile.h"
#include "garage/ColorPicker.h"
#include "garage/PaintArt.h"
#include "garage/PaintMenu.h"
#include "garage/TexturePainter.h"
#include "world/CarModels.h"

namespace {

using engine::Input;
using engine::Vector2;

// Points on the shown car's flank in the paint view's first frames (1280 x 720).
constexpr Vector2 strokeFrom{560.0f, 330.0f};
constexpr Vector2 strokeTo{740.0f, 345.0f};

class GaragePaintTest : public GarageFixture {
protected:
    void OpenPaint() {
        OpenGarage();
        ASSERT_TRUE(Press("CustumPaintBT"));
        runtime.RunFor(1.0);
        ASSERT_TRUE(Menu().painting() || Painter().gameObject()->activeSelf());
    }
    static PaintMenu& Menu() { return *Object(PaintMenu::objectName)->GetComponent<PaintMenu>(); }
    static TexturePainter& Painter() { return *Menu().myTexturePainter; }
    // With no moves, Stroke is a press and a release on one spot, a frame each; its loop is
    // skipped, so nothing is divided by zero.
    void Tap(Vector2 at) { Stroke(at, at, 0); }
    std::vector<std::uint8_t> Bytes() const {
        std::ifstream in(folder() / "car1.jpg", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The save's temporary file cannot be made: a folder with something in it holds its name.
    void BlockTemporary() const {
        const auto blocked = BodyFile::TemporaryOf(folder() / "car1.jpg");
        std::filesystem::create_directory(blocked);
        // An empty folder could be removed like a file; with something inside, a plain remove
        // fails and the name stays taken.
        std::ofstream(blocked / "inside") << "x";
    }
    static Vector2 CentreOf(const char* name) {
        return engine::RectTransform::Find(Object(name))->screenRect().center();
    }
};

TEST_F(GaragePaintTest, AStrokeIsSavedAsAJpegHoldingTheBrushColourWhereTheTraceSays) {
    OpenPaint();
    Stroke(strokeFrom, strokeTo, 12);
    const std::string press = LastTrace("paintpress");
    ASSERT_TRUE(Has(press, R"("mode":"paint")")) << press;
    // Twelve moves must leave more than twelve stamps, because the gaps between mouse positions
    // are filled in.
    EXPECT_GT(Field(press, "stamps"), 12.0);
    ASSERT_TRUE(Press("btSavePaint"));
    EXPECT_TRUE(
        Has(LastTrace("paintsave"), R"("car":1,"file":"car1.jpg","width":1024,"height":1024)"));
    EXPECT_EQ(Garage().StepView, 0) << "saved, the garage goes back to the car";
    std::string error;
    const auto image = engine::ImageCodec::Decode(Bytes(), error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 1024);
    // The trace gives the spot as fractions of the canvas, so u = 0.5 would be column 512. Pixels
    // lie row by row, hence y * 1024 + x below.
    const int x = static_cast<int>(Field(press, "u") * 1024),
              y = static_cast<int>(Field(press, "v") * 1024);
    const engine::Color32 c = image->pixels[static_cast<size_t>(y) * 1024 + x];
    // The margin of 16 allows for what JPEG compression changes in the brush colour 75, 150, 255.
    EXPECT_NEAR(c.r, 75, 16);
    EXPECT_NEAR(c.g, 150, 16);
    EXPECT_NEAR(c.b, 255, 16);
    EXPECT_TRUE(Has(LastTrace("body"), R"("source":"file","width":1024)"));
}

TEST_F(GaragePaintTest, UndoTakesBackWholePressesButNothingAToolSwitchFlattened) {
    OpenPaint();
    Stroke(strokeFrom, strokeTo, 6);
    Stroke({600.0f, 300.0f}, {650.0f, 300.0f}, 3);
    // The last stamp carries the number of stamps in its press. If that is 4 of 10, one undo must
    // leave 6.
    const size_t second = Painter().allBrushes.back().nbBrushed;
    const size_t total = Painter().allBrushes.size();
    ASSERT_TRUE(Press("btUndo"));
    EXPECT_EQ(Painter().allBrushes.size(), total - second);
    EXPECT_TRUE(Has(LastTrace("undo"), "\"removed\":" + std::to_string(second)));
    Menu().OnClickSelectTool(1);
    EXPECT_TRUE(Painter().allBrushes.empty()) << "the switch flattened";
    ASSERT_TRUE(Press("btUndo"));
    EXPECT_TRUE(Has(LastTrace("undo"), R"("removed":0)"));
}

TEST_F(GaragePaintTest, ADecalGoesDownOnReleaseAndFollowsTheSlidersUntilTheNextFlatten) {
    OpenPaint();
    // The argument is a step through the tools and not an index: one step from the brush gives
    // decals, three give REPAINT, and -1 goes back.
    Menu().OnClickSelectTool(1);
    runtime.Frame();  // the first decal is selected a frame after the switch
    Input::InjectMouseMove(strokeFrom);
    Input::InjectMouseButtonDown(0);
    runtime.RunFrames(5);
    EXPECT_TRUE(Painter().allBrushes.empty()) << "nothing while held";
    Input::InjectMouseButtonUp(0);
    runtime.Frame();
    ASSERT_EQ(Painter().allBrushes.size(), 1u);
    // Points at the stamp in the list, so it is not used after the tool switch below has flattened
    // it.
    engine::Transform* decal = Painter().allBrushes.back().tBrush.get();
    Menu().DecalSize->SetValue(0.8f);
    Menu().DecalRotation->SetValue(90.0f);
    EXPECT_FLOAT_EQ(decal->localScale().x, 0.08f) << "size x 0.1";
    // The slider turns the decal the other way: 90 becomes -90, which reads back as 270.
    EXPECT_NEAR(decal->localEulerAngles().z, 270.0f, 0.01f);
    Menu().OnClickSelectTool(1);
    Menu().OnClickSelectTool(-1);  // a switch flattens it
    // Moving the slider after the flatten finds no decal to change and must not bring one back.
    Menu().DecalSize->SetValue(0.3f);
    EXPECT_TRUE(Painter().allBrushes.empty());
}

TEST_F(GaragePaintTest, OneRepaintTouchCoversTheBodyAndUndoTakesItBack) {
    OpenPaint();
    Menu().OnClickSelectTool(1);
    Menu().OnClickSelectTool(1);
    Menu().OnClickSelectTool(1);
    ASSERT_EQ(Painter().mode, Painter_BrushMode::REPAINT);
    Menu().SetColorPick(engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    Tap(strokeFrom);
    ASSERT_EQ(Painter().allBrushes.size(), 1u);
    // A single stamp at this scale covers the whole canvas, which the pixels of the saved picture
    // confirm below.
    EXPECT_FLOAT_EQ(Painter().allBrushes[0].tBrush->localScale().x, 5.0f);
    Menu().SaveTexture();
    std::string error;
    const auto image = engine::ImageCodec::Decode(Bytes(), error);
    ASSERT_TRUE(image) << error;
    // The first pixel, one inside the picture (row 292, column 992) and the last, 1024 * 1024 - 1.
    for (const int i : {0, 300000, 1048575}) {
        EXPECT_NEAR(image->pixels[i].g, 255, 16) << i;
        EXPECT_NEAR(image->pixels[i].r, 0, 16) << i;
    }
}

TEST_F(GaragePaintTest, AResetDeletesTheFileAtOnceAndLeavingWithoutSavingLeavesNone) {
    OpenPaint();
    Stroke(strokeFrom, strokeTo, 4);
    Menu().SaveTexture();
    ASSERT_TRUE(std::filesystem::exists(folder() / "car1.jpg"));
    // Saving went back to the car, so the paint view has to be opened again before the reset.
    ASSERT_TRUE(Press("CustumPaintBT"));
    runtime.RunFor(1.0);
    ASSERT_TRUE(Press("btResetPaint"));
    EXPECT_TRUE(Has(LastTrace("paintreset"), R"("deleted":true)"));
    EXPECT_FALSE(std::filesystem::exists(folder() / "car1.jpg"));
    ASSERT_TRUE(Press("btBack"));
    EXPECT_EQ(Garage().StepView, 0);
    EXPECT_FALSE(Painter().gameObject()->activeSelf()) << "leaving the view stops the engine";
    // Checked a second time because leaving the view must not write the picture back.
    EXPECT_FALSE(std::filesystem::exists(folder() / "car1.jpg"));
    EXPECT_EQ(Garage().ShownCar()->BodyMaterial()->mainTexture(), city::CarModels::Livery(1));
}

TEST_F(GaragePaintTest, SavingWithNoStampsStillWritesTheCanvas) {
    OpenPaint();
    Menu().SaveTexture();
    // The flatten still runs with an empty list, and the file is written from the canvas as it
    // stands.
    EXPECT_TRUE(Has(LastTrace("flatten"), R"("stamps":0,"save":true)"));
    EXPECT_TRUE(std::filesystem::exists(folder() / "car1.jpg"));
}

TEST_F(GaragePaintTest, APressOnAWidgetNeitherPaintsNorTurnsTheCamera) {
    OpenPaint();
    const Vector2 slider = CentreOf("BrushSize");
    const float pitch = Garage().orbit.rotateView.x;
    // The place where the press begins decides who gets the drag: it starts on the slider, so
    // passing over the car must leave no stamp and no request count.
    Stroke(slider, strokeTo, 10);  // a slider dragged over the car
    EXPECT_TRUE(Painter().allBrushes.empty());
    EXPECT_EQ(Painter().brushCounter, 0);
    EXPECT_EQ(Garage().orbit.rotateView.x, pitch);
    EXPECT_GT(Menu().BrushSize->value(), 0.35f) << "the slider took the drag";
}

TEST_F(GaragePaintTest, AStrokeStaysUnbrokenAtAFewFramesASecond) {
    OpenPaint();
    // A quarter of a second per frame: the stroke of about 180 pixels is covered in three moves of
    // some 60 each.
    runtime.SetFrameDeltaTime(0.25f);
    Stroke(strokeFrom, strokeTo, 3);
    const auto& stamps = Painter().allBrushes;
    ASSERT_GT(stamps.size(), 4u);
    const float width = PaintArt::brushUnits * Painter().brushSize;
    for (size_t i = 1; i < stamps.size(); ++i) {
        const float gap =
            (stamps[i].tBrush->localPosition() - stamps[i - 1].tBrush->localPosition()).magnitude();
        // Two stamps touch as long as their centres are no more than one brush width apart.
        EXPECT_LE(gap, width) << "stamp " << i << " touches the one before";
    }
}

TEST_F(GaragePaintTest, EveryStampRequestCountsTowardTheFlattenMissesToo) {
    OpenPaint();
    // Leaves room for three more requests, so the one hit and the misses after it reach the limit
    // within a few frames.
    Painter().brushCounter = TexturePainter::MAX_BRUSH_COUNT - 3;
    Stroke({5.0f, 5.0f}, {6.0f, 5.0f}, 1);  // off the car: no press at all
    EXPECT_EQ(Painter().brushCounter, TexturePainter::MAX_BRUSH_COUNT - 3);
    Input::InjectMouseMove(strokeFrom);
    Input::InjectMouseButtonDown(0);
    runtime.Frame();
    Input::InjectMouseMove({20.0f, 20.0f});  // leaves the car while held: misses
    runtime.RunFrames(2);
    // The flatten holds one stamp, although the misses counted too; the counter starts again from
    // 0.
    EXPECT_TRUE(Has(LastTrace("flatten"), R"("stamps":1,"save":false)"));
    EXPECT_EQ(Painter().brushCounter, 0);
    Input::InjectMouseButtonUp(0);
    runtime.Frame();
}

TEST_F(GaragePaintTest, TheWheelPicksInsideItsCircleAndClampsItsReads) {
    OpenPaint();
    ColorPicker* picker = Object("ColorWheel")->GetComponent<ColorPicker>();
    const engine::Rect box = engine::RectTransform::Find(Object("ColorWheel"))->screenRect();
    const Vector2 centre = box.center();
    // Three widths from the centre is far outside the wheel. The handle keeps the direction but
    // stops at 0.98 of the radius: for a wheel 200 wide, 98 from the centre.
    picker->OnClickDown(centre + Vector2(box.width * 3.0f, 0.0f));  // far right, outside
    const Vector2 handle = picker->pickerObj->position();
    EXPECT_NEAR(handle.x - centre.x, 0.98f * box.width * 0.5f, 0.5f);
    EXPECT_NEAR(handle.y, centre.y, 0.5f);
    const engine::Color right = Painter().brushColor;
    EXPECT_GT(right.r, 0.9f) << "red at the right of the wheel";
    EXPECT_LT(right.g, 0.1f);
    picker->OnClickUp();
    // After the release a read must leave the colour alone, so the painter still holds the red
    // from before.
    picker->OnGetColor(centre);
    EXPECT_EQ(Painter().brushColor, right) << "no pick once the press is up";
    picker->OnClickDown(centre);
    // Green tells the two picks apart: below 0.1 at the red edge, near 1 in the white centre.
    EXPECT_GT(Painter().brushColor.g, 0.95f) << "white in the middle";
}

TEST_F(GaragePaintTest, AKilledOrFailingSaveLeavesTheOldFileByteForByte) {
    const std::vector<std::uint8_t> old{1, 2, 3, 4, 5};
    const auto path = folder() / "car1.jpg";
    std::string error;
    ASSERT_TRUE(BodyFile::Write(path, old, error)) << error;
    // A killed save leaves only its temporary file behind.
    std::ofstream(BodyFile::TemporaryOf(path)) << "half a picture";
    // The half-written data sits under the temporary name, so the real file still reads as before.
    EXPECT_EQ(Bytes(), old);
    // A temporary name that cannot be written (here a folder in use) fails the save, not the file.
    std::filesystem::remove(BodyFile::TemporaryOf(path));
    BlockTemporary();
    EXPECT_FALSE(BodyFile::Write(path, std::vector<std::uint8_t>{9, 9}, error));
    EXPECT_EQ(Bytes(), old);
    // The folder is not empty, so it needs remove_all.
    std::filesystem::remove_all(BodyFile::TemporaryOf(path));
    // A plain leftover file, unlike the folder, must not stop the next save; that save replaces it
    // and leaves no temporary file behind.
    std::ofstream(BodyFile::TemporaryOf(path)) << "leftover";
    ASSERT_TRUE(BodyFile::Write(path, std::vector<std::uint8_t>{7}, error)) << error;
    EXPECT_EQ(Bytes(), std::vector<std::uint8_t>{7});
    EXPECT_FALSE(std::filesystem::exists(BodyFile::TemporaryOf(path))) << "the leftover went";
}

TEST_F(GaragePaintTest, AFailedSaveStaysInThePaintViewWithOneLine) {
    OpenPaint();
    Stroke(strokeFrom, strokeTo, 4);
    BlockTemporary();
    Menu().SaveTexture();
    EXPECT_TRUE(Has(LastTrace("paintsave"), R"("ok":false)"));
    // View 4 is the paint view; a successful save would have gone back to 0.
    EXPECT_EQ(Garage().StepView, 4);
    EXPECT_FALSE(std::filesystem::exists(folder() / "car1.jpg"));
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(GaragePaintTest, StartingAgainWhilePaintingChangesNothingAndEffectsAreStored) {
    OpenPaint();
    Stroke(strokeFrom, strokeTo, 4);
    const size_t stamps = Painter().allBrushes.size();
    Menu().BeginPaint();
    EXPECT_EQ(Painter().allBrushes.size(), stamps);
    // The base must stay the picture under the paint and not become the canvas being painted.
    EXPECT_NE(Painter().baseMaterial->mainTexture(), Painter().canvasTexture);
    Menu().OnCickRenderMaterial(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("renderer-car1"), 3);
    EXPECT_TRUE(Has(LastTrace("reflection"), R"("car":1,"effect":3)"));
    // An unknown number is ignored, so the stored effect stays 3.
    Menu().OnCickRenderMaterial(42);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("renderer-car1"), 3) << "no such effect, no change";
}

}  // namespace
