/*
 * Feeds the garage bad saved values and bad picture files and checks that it falls back to
 * something usable with a single warning. Covered are the time of the first visit, the saved car,
 * the saved tyre and the car's body picture. The bad value has to be stored, and the log capture
 * started, before OpenGarage, because the values are read and the warnings written while the
 * garage opens.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "GarageFixture.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/LogCapture.h"
#include "world/CarModels.h"

namespace {

namespace fs = std::filesystem;

class GarageInputTest : public GarageFixture {
protected:
    // A file that does not exist reads as an empty vector.
    std::vector<std::uint8_t> ReadBody() const {
        std::ifstream in(folder() / "car1.jpg", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteBody(const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(folder() / "car1.jpg", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<std::uint8_t> Picture(int width, int height, bool png) {
        std::vector<engine::Color32> pixels(static_cast<size_t>(width) * height,
                                            engine::Color32{30, 200, 30, 255});
        return png ? engine::ImageCodec::EncodePng(pixels, width, height)
                   : engine::ImageCodec::EncodeJpeg(pixels, width, height, 80);
    }
    // The pointer is not owned and serves for comparing identity; it is null when no car is shown.
    const engine::Texture* BodyTexture() const {
        CarInfo* car = Garage().ShownCar();
        return car ? car->BodyMaterial()->mainTexture().get() : nullptr;
    }
};

TEST_F(GarageInputTest, AnUnreadableFirstVisitIsAFirstVisitAndAFutureOneIsNow) {
    const double now = kNow - UnlockClock::kEpoch2010;
    // Some of these would pass a lenient parser: "12,5" could be read as 12, "1e999" is beyond the
    // range of a double, and "0" and "-5" are numbers but no usable time.
    const char* unreadable[] = {"abc", "-5", "1e999", "nan", "", "12,5", "0"};
    for (const char* stored : unreadable) {
        SCOPED_TRACE(stored);
        PrefKeys::secfirstlaunch.Set(stored);
        const double first = UnlockClock::FirstVisit();
        EXPECT_NEAR(first, now, 1.0);
        // Compared exactly, so the text written back must give the very same double and later
        // visits count from the same moment.
        EXPECT_EQ(UnlockClock::Parse(PrefKeys::secfirstlaunch.Get()), first) << "stored back";
    }
    // A negative age puts the first visit a day ahead of the fixed clock; it must be pulled back
    // to now.
    VisitedAgo(-86400.0);
    EXPECT_NEAR(UnlockClock::FirstVisit(), now, 1.0);
    VisitedAgo(1000.25);
    EXPECT_DOUBLE_EQ(UnlockClock::FirstVisit(), now - 1000.25) << "kept to the last digit";
    // Exact equality needs enough digits in the text: a double can take 17 significant ones to
    // survive the round trip.
    for (const double value : {now, 0.1, 1e-7, 4.5e8 + 1.0 / 3.0})
        EXPECT_EQ(UnlockClock::Parse(UnlockClock::Format(value)), value);
}

TEST_F(GarageInputTest, ASavedCarOutsideTheTenShowsTheFirstWithOneLine) {
    // 0 and 11 lie just outside the valid numbers 1 to 10.
    for (const int saved : {0, 11, -3}) {
        SCOPED_TRACE(saved);
        engine::PlayerPrefs::DeleteAll();
        PrefKeys::car.Set(saved);
        LogCapture log(engine::LogLevel::Warning);
        OpenGarage();
        EXPECT_EQ(Garage().currentCar, 0);
        EXPECT_EQ(log.Count("does not exist"), 1) << log.text();
        EXPECT_EQ(Config::CAR, 1) << "the car shown is free, so it becomes the choice";
    }
}

TEST_F(GarageInputTest, ATyreWithNoModelKeepsTheFittedOneWithOneLine) {
    PrefKeys::tire.Set(99);
    LogCapture log(engine::LogLevel::Warning);
    OpenGarage();
    EXPECT_EQ(log.Count("no tyre model tire/Tire99"), 1) << log.text();
    for (const auto& wheel : Garage().ShownCar()->wheels) {
        // Exactly one child shows that the refused tyre neither left the wheel bare nor was added
        // beside the fitted one.
        ASSERT_EQ(wheel->childCount(), 1);
        EXPECT_EQ(wheel->GetChild(0)->gameObject()->name(), "Tire0");
    }
}

TEST_F(GarageInputTest, ABrokenBodyFileShowsTheDefaultPaintWithOneLineAndStaysAsItIs) {
    const std::vector<std::uint8_t> good = Picture(64, 64, false);
    // Each case fails for a different reason. The PNG is a sound picture under a .jpg name, and
    // the last one exceeds the limit in width alone, its height of 2 keeping it small.
    const struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"corrupt", std::vector<std::uint8_t>(600, 0x5a)},
        {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"a PNG", Picture(32, 32, true)},
        {"over the size limit", Picture(engine::ImageCodec::kMaxDimension + 8, 2, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBody(c.bytes);
        LogCapture log(engine::LogLevel::Warning);
        OpenGarage();
        // Compares pointers: the car must use the shared default livery itself.
        EXPECT_EQ(BodyTexture(), city::CarModels::Livery(1).get());
        EXPECT_EQ(log.Count("car1.jpg"), 1) << log.text();
        EXPECT_TRUE(Has(LastTrace("body"), R"("car":1,"scene":"Garage","source":"default")"));
        EXPECT_EQ(ReadBody(), c.bytes) << "the file is left alone";
    }
    // The same path with a sound JPEG now loads, which shows that the refusals above came from the
    // bytes.
    WriteBody(good);
    OpenGarage();
    EXPECT_TRUE(Has(LastTrace("body"), R"("source":"file","width":64,"height":64,"reason":"")"));
    EXPECT_NE(BodyTexture(), city::CarModels::Livery(1).get());
}

}  // namespace
