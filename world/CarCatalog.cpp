/*
 * Holds the fixed table of cars. Build makes it in two passes: Make sets name, shape, size and
 * paint, then a loop fills in wheels, overhangs, light bars and the garage's ratings from arrays
 * that run parallel to the cars. Design builds the table on its first call and hands out
 * references to entries that stay in place until the program ends.
 */
#include "world/CarCatalog.h"

#include <array>
#include <string>

#include "engine/core/Debug.h"

namespace city {

namespace {

// Fields not passed here keep CarDesign's defaults until the loop in Build sets them.
CarDesign Make(int number, const char* name, BodyShape shape, float length, float width,
               float height, engine::Color body, engine::Color accent, engine::Color stripe) {
    CarDesign s;
    s.number = number;
    s.name = name;
    s.shape = shape;
    s.length = length;
    s.width = width;
    s.height = height;
    s.body = body;
    s.accent = accent;
    s.stripe = stripe;
    return s;
}

const engine::Color kWhite{0.94f, 0.94f, 0.94f};
const engine::Color kBlack{0.08f, 0.08f, 0.09f};
const engine::Color kNavy{0.06f, 0.12f, 0.32f};
const engine::Color kBlue{0.10f, 0.30f, 0.78f};
const engine::Color kSilver{0.72f, 0.74f, 0.76f};
const engine::Color kYellow{0.95f, 0.80f, 0.10f};
const engine::Color kGreen{0.10f, 0.55f, 0.30f};
const engine::Color kRed{0.75f, 0.10f, 0.10f};
const engine::Color kGrey{0.36f, 0.38f, 0.40f};

// Entry i must carry number i + 1, as Design looks cars up by position. A new car also needs a
// value in each array below and a higher kCount.
std::array<CarDesign, CarCatalog::kCount> Build() {
    std::array<CarDesign, CarCatalog::kCount> cars = {
        Make(1, "Patrol Sedan", BodyShape::Sedan, 4.8f, 1.85f, 1.45f, kWhite, kBlack, kBlue),
        Make(2, "Interceptor", BodyShape::Fastback, 4.6f, 1.9f, 1.28f, kNavy, kNavy, kWhite),
        Make(3, "Patrol SUV", BodyShape::Wagon, 4.9f, 1.95f, 1.8f, kWhite, kWhite, kBlue),
        Make(4, "City Compact", BodyShape::Hatch, 3.9f, 1.72f, 1.5f, kWhite, kGreen, kYellow),
        Make(5, "Classic Cruiser", BodyShape::Sedan, 5.1f, 1.95f, 1.32f, kBlack, kWhite, kWhite),
        Make(6, "Response Van", BodyShape::Van, 5.2f, 2.0f, 2.2f, kWhite, kWhite, kRed),
        Make(7, "Ranger Pickup", BodyShape::Pickup, 5.3f, 2.0f, 1.85f, kGrey, kGrey, kBlue),
        Make(8, "Highway Wagon", BodyShape::Wagon, 4.9f, 1.85f, 1.5f, kSilver, kSilver, kBlue),
        Make(9, "Pursuit Special", BodyShape::Fastback, 4.5f, 2.0f, 1.15f, kYellow, kBlack, kBlack),
        Make(10, "Tactical Unit", BodyShape::Wagon, 5.4f, 2.1f, 1.95f, kBlack, kBlack, kWhite),
    };
    // Sizes of wheels and overhangs follow the bodies; the bars differ per car.
    const float radius[] = {0.34f, 0.35f, 0.40f, 0.31f, 0.36f, 0.38f, 0.42f, 0.34f, 0.36f, 0.44f};
    const float width[] = {0.24f, 0.28f, 0.28f, 0.21f, 0.27f, 0.26f, 0.30f, 0.24f, 0.32f, 0.32f};
    const float front[] = {0.95f, 0.85f, 0.9f, 0.7f, 1.15f, 0.75f, 0.95f, 0.95f, 0.9f, 1.0f};
    const float rear[] = {1.05f, 0.95f, 0.95f, 0.6f, 1.2f, 1.0f, 1.2f, 1.05f, 0.85f, 1.0f};
    const float bars[][3] = {{60, 55, 60}, {80, 85, 70}, {55, 60, 50}, {50, 45, 75}, {75, 70, 55},
                             {45, 40, 45}, {65, 55, 50}, {60, 70, 60}, {95, 95, 90}, {70, 65, 60}};
    for (int i = 0; i < CarCatalog::kCount; ++i) {
        CarDesign& s = cars[i];
        s.wheelRadius = radius[i];
        s.wheelWidth = width[i];
        s.frontOverhang = front[i];
        s.rearOverhang = rear[i];
        // Clearance grows with the wheel: car 1 gets 0.55 * 0.34 + 0.12 = 0.307 m, while car 2, a
        // fastback, sits lower at 0.55 * 0.35 + 0.05 = 0.2425 m.
        s.clearance = 0.55f * radius[i] + (s.shape == BodyShape::Fastback ? 0.05f : 0.12f);
        // i counts from 0, so the even car numbers show blue on the left, and i == 9 below is car
        // 10.
        s.blueLeft = i % 2 == 1;
        s.lightBars = i == 9 ? 2 : 1;
        s.lightBarWidth = s.shape == BodyShape::Fastback ? 0.6f : 0.85f;
        s.acc100 = bars[i][0];
        s.speed100 = bars[i][1];
        s.hand100 = bars[i][2];
    }
    return cars;
}

}  // namespace

const CarDesign& CarCatalog::Design(int number) {
    static const std::array<CarDesign, kCount> cars = Build();
    // CarModels relies on this fallback: it reads the number of the returned car, 1 for bad input,
    // and indexes its caches with it.
    if (number < 1 || number > kCount) {
        engine::Debug::LogWarning("CarCatalog: no car " + std::to_string(number) + ", using car 1");
        return cars[0];
    }
    return cars[number - 1];
}

}  // namespace city
