#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(QuaternionTest, PositiveYawTurnsForwardTowardsRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 300}};
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        ExpectNear(Quaternion::Euler(q.eulerAngles()) * Vector3{1, 2, 3}, q * Vector3{1, 2, 3});
    }
}

TEST(QuaternionTest, LookRotationFacesTheDirection) {
    const Vector3 dir = Vector3{3, -1, 2}.normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
}

}  // namespace
}  // namespace engine
