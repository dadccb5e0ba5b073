/*
 * Builds each of the ten car prefabs by name, from "car/Car1" to "car/Car10", and checks first its
 * parts and then its driving. The prefabs come from content registered once for the suite. The
 * parts test keeps one scene and destroys each car before the next, gathering masses and top
 * speeds to compare at the end. The driving test gives each car its own runtime, road and gas
 * button, and steps frames until the car is fast enough or time runs out.
 */
#include <set>
#include <string>

#include "VehicleFixture.h"
#include "engine/core/Resources.h"
#include "vehicle/CarInfoInGame.h"
#include "vehicle/ControllerManager.h"
#include "vehicle/VehicleContent.h"
#include "world/WorldContent.h"

namespace {

class PlayerCarPrefabTest : public VehicleTest {
protected:
    // GoogleTest calls this once, before the first test of the suite, so the prefabs can be
    // instantiated by name in both tests.
    static void SetUpTestSuite() {
        RegisterWorldContent();
        RegisterVehicleContent();
    }

    // A straight road `length` metres long from the origin along +z.
    engine::GameObject* Road(float length) {
        auto mesh = std::make_shared<engine::CollisionMesh>();
        // The road is 40 m wide and starts 50 m behind the origin, so a car placed at the origin
        // has ground under its rear wheels too.
        mesh->vertices = {{-20, 0, -50}, {-20, 0, length}, {20, 0, length}, {20, 0, -50}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        engine::GameObject* road = engine::GameObject::Create("Road");
        road->SetLayer(9);
        road->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
        return road;
    }
};

// Every descendant on the player layer, so trigger volumes see the whole car and the shadow
// ray and camera probe never meet it.
bool AllOnLayer(const engine::GameObject* object, int layer) {
    if (object->layer() != layer) return false;
    for (const engine::Transform* child : object->transform()->children()) {
        if (!AllOnLayer(child->gameObject(), layer)) return false;
    }
    return true;
}

TEST_F(PlayerCarPrefabTest, EveryCarCarriesThePartsThePlayerCarNeeds) {
    std::set<float> masses, topSpeeds;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("car " + std::to_string(n));
        engine::GameObject* car = engine::Resources::Instantiate(
            "car/Car" + std::to_string(n), {0, 0.2f, 0}, engine::Quaternion::identity());
        // A missing prefab ends the test here, since everything below dereferences the car.
        ASSERT_NE(car, nullptr);
        EXPECT_TRUE(car->CompareTag("Player"));
        EXPECT_TRUE(AllOnLayer(car, PlayerCarLayer));
        // Each sensor's object name is also its tag, so one string serves for the lookup and the
        // check.
        for (const char* tag : {"TopWater", "SlipWaterL", "SlipWaterR"}) {
            engine::Transform* sensor = car->transform()->Find(tag);
            ASSERT_NE(sensor, nullptr) << tag;
            EXPECT_TRUE(sensor->gameObject()->CompareTag(tag));
            EXPECT_TRUE(sensor->gameObject()->GetComponent<engine::Collider>()->isTrigger());
        }
        const Ombre* ombre = car->GetComponent<Ombre>();
        EXPECT_TRUE(ombre->ombrePlane && ombre->material);
        EXPECT_TRUE(ombre->waterSlipL && ombre->waterSlipR && ombre->waterSound);
        const VehicleController* controller = Controller(car);
        ASSERT_EQ(controller->wheels.size(), 4u);
        for (const VehicleWheel& w : controller->wheels)
            EXPECT_TRUE(w.collider && w.model && w.smoke);
        EXPECT_GE(controller->maxspeed, 225.0f);
        EXPECT_EQ(controller->maximumBrideSpeed, controller->maxspeed);
        const GyroManage* gyro = car->GetComponent<GyroManage>();
        EXPECT_TRUE(gyro->gyro1 && gyro->gyro1->red && gyro->gyro1->blue2);
        EXPECT_EQ(static_cast<bool>(gyro->gyro2), n == 10) << "the tactical unit has two bars";
        EXPECT_FALSE(gyro->audioSiren->a.empty());
        const CarInfoInGame* info = car->GetComponent<CarInfoInGame>();
        EXPECT_EQ(info->ID, "car" + std::to_string(n));
        EXPECT_TRUE(info->BodyRenderer);
        EXPECT_TRUE(Physics(car)->heliSplash);
        masses.insert(Body(car)->mass());
        topSpeeds.insert(controller->maxspeed);
        // Destroyed at once, so that the next car doesn't spawn inside this one.
        engine::Object::DestroyImmediate(car);
    }
    // A set drops duplicates, so ten entries mean ten different masses. Top speeds may repeat, as
    // long as six differ.
    EXPECT_EQ(masses.size(), 10u) << "each car drives a little differently";
    EXPECT_GE(topSpeeds.size(), 6u);
}

// Flat out on a long straight, held by the gas button alone: every car passes 225 km/h,
// upright and on its wheels.
TEST_F(PlayerCarPrefabTest, EveryCarReaches225KmhOnTheGasButton) {
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("car " + std::to_string(n));
        Config::Reset();
        engine::Runtime scene;
        // Physics step and frame are both 0.02 s, so adding 0.02 per frame below keeps `seconds`
        // in step with simulated time.
        engine::Time::SetFixedDeltaTime(0.02f);
        scene.SetFrameDeltaTime(0.02f);
        // Long enough for the whole run: 225 km/h is 62.5 m/s, and even 30 s at that speed covers
        // only 1875 m.
        Road(4000.0f);
        ControllerManager* buttons =
            engine::GameObject::Create("Buttons")->AddComponent<ControllerManager>();
        engine::GameObject* car = engine::Resources::Instantiate(
            "car/Car" + std::to_string(n), {0, 0.2f, 0}, engine::Quaternion::identity());
        // One frame lets the car and the buttons start before the gas is pressed.
        scene.Frame();
        buttons->GasButtonDown();
        const VehicleController* controller = Controller(car);
        float seconds = 0.0f;
        // Stops at the target speed or after about 1500 frames, so a car that is too slow fails
        // the check below instead of looping forever.
        while (seconds < 30.0f && controller->speedKmh() < 225.0f) {
            scene.Frame();
            seconds += 0.02f;
        }
        EXPECT_GE(controller->speedKmh(), 225.0f) << "after " << seconds << " s";
        // An up.y of 0.99 corresponds to a tilt of about 8 degrees.
        EXPECT_GT(car->transform()->up().y, 0.99f);
        EXPECT_NEAR(car->transform()->position().x, 0.0f, 2.0f) << "straight on";
        EXPECT_LT(car->transform()->position().y, 0.3f) << "on the road";
    }
}

}  // namespace
