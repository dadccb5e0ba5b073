#include <cmath>

#include "VehicleFixture.h"

namespace {

using engine::Vector3;

class OmbreTest : public VehicleTest {};

// The shadow's height, tilt and strength as the car stands on flat ground, on a slope and high
// above anything the ground ray reaches.
TEST_F(OmbreTest, ShadowLiesOnTheGroundAndFadesWithHeight) {
    Ground(40.0f);
    engine::GameObject* slope = Ground(40.0f, 13);
    slope->transform()->SetPosition({100, 0, 0});
    slope->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 20));
    Ground(40.0f, 4)->transform()->SetPosition({0, 0, 100});  // a layer the ray ignores
    engine::GameObject* car = PlayerCar({0, 5, 0});
    Ombre* ombre = car->GetComponent<Ombre>();
    ombre->material = std::make_shared<engine::Material>();
    runtime.Frame();
    engine::Rigidbody* body = Body(car);
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
    const engine::Transform* plane = ombre->ombrePlane->transform();

    struct Case {
        Vector3 at;
        float yaw;
        float shadowY;
        float alpha;
        float tilt;  // degrees of the plane's up from vertical, once settled
    };
    const Case cases[] = {
        {{0, 2, 0}, 30, 0.06f, engine::Mathf::Lerp(0.9f, 0.3f, 3.0f / 20.0f), 0},
        {{0, 30, 0}, 0, 30 + 1 - (20 - 0.06f), 0.3f, 0},  // out of the ray's reach
        {{0, 2, 100}, 0, 3 - (20 - 0.06f), 0.3f, 0},      // over a ground the mask leaves out
        {{100, 3, 0}, 0, NAN, 0, 20},                     // on a 20 degree slope
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << ", " << c.at.y << ", " << c.at.z);
        car->transform()->SetPositionAndRotation(c.at, engine::Quaternion::Euler(0, c.yaw, 0));
        runtime.RunFrames(120);
        if (!std::isnan(c.shadowY)) {
            EXPECT_NEAR(plane->position().y, c.shadowY, 1e-3f);
            EXPECT_NEAR(ombre->material->color().a, c.alpha, 1e-4f);
        }
        EXPECT_NEAR(plane->position().x, c.at.x, 1e-4f);
        EXPECT_NEAR(Vector3::Angle(plane->up(), Vector3::up()), c.tilt, 0.5f);
        // The plane faces where the car faces.
        const Vector3 forward =
            Vector3::ProjectOnPlane(plane->forward(), Vector3::up()).normalized();
        EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), forward, Vector3::up()), c.yaw, 1.0f);
    }
}

}  // namespace
