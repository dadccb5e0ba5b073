/*
 * Fixes the conventions of the rotation and vector types: which way positive angles turn, how
 * Euler angles convert, and how Slerp blends. Results are compared within a tolerance because they
 * come from float arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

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
        // Different angle triples can describe the same rotation, so the test compares a rotated
        // vector, not the angles.
        ExpectNear(Quaternion::Euler(q.eulerAngles()) * Vector3{1, 2, 3}, q * Vector3{1, 2, 3});
    }
}

TEST(QuaternionTest, LookRotationFacesTheDirection) {
    const Vector3 dir = Vector3{3, -1, 2}.normalized();
    ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
}

TEST(Vector3SlerpTest, SwingsRoundTheOriginAndBlendsTheLength) {
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    const float h = std::sqrt(0.5f);
    // Direction and length blend separately: halfway from length 2 to length 4 is length 3 along
    // (h, 0, h). A t of 2 is held at 1.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 0.5f, {h, 0, h}},
        {{2, 0, 0}, {0, 0, 4}, 0.5f, {3 * h, 0, 3 * h}},
        {{1, 0, 0}, {0, 0, 1}, 0.0f, {1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, 1.0f, {0, 0, 1}},
        {{1, 0, 0}, {0, 0, 1}, 2.0f, {0, 0, 1}},
        {{0, 0, 3}, {0, 0, 5}, 0.5f, {0, 0, 4}},
        {{0, 0, 0}, {0, 2, 0}, 0.25f, {0, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 got = Vector3::Slerp(c.a, c.b, c.t);
        EXPECT_LT(Vector3::Distance(got, c.expected), 1e-5f) << c.t;
    }
    // Opposite vectors leave the plane of the swing open, so only the length and the vanished x
    // are checked.
    const Vector3 half = Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f) << "opposite vectors swing round, not through 0";
    EXPECT_NEAR(half.x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
