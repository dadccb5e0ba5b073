/*
 * The longer vector operations: blending by angle, measuring angles and damped following. They
 * handle the cases where a direction is undefined, such as zero, parallel or opposite vectors,
 * before dividing or normalizing.
 */
#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = a.magnitude(), lengthB = b.magnitude();
    // A vector this short has no direction to turn from, so the blend is straight.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return Lerp(a, b, t);
    const Vector3 from = a / lengthA, to = b / lengthB;
    const float cosine = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    const float length = lengthA + (lengthB - lengthA) * t;
    // Almost parallel vectors would leave only rounding noise in side.
    if (cosine > 1.0f - 1e-6f) return Lerp(from, to, t).normalized() * length;
    // The direction in the plane of both that is square to `from`; for opposite vectors any
    // square direction will do.
    Vector3 side = to - from * cosine;
    if (side.sqrMagnitude() < 1e-12f) {
        // Crossing with x fails when from lies along x, so y is used there.
        side = Cross(from, std::fabs(from.x) < 0.9f ? right() : up());
    }
    side = side.normalized();
    const float angle = std::acos(cosine) * t;
    return (from * std::cos(angle) + side * std::sin(angle)) * length;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // One root of the product serves both lengths, so the inputs need not be unit vectors.
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    // A zero product, as for parallel vectors, counts as positive.
    const float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limits the length of the whole offset, so a diagonal move is no faster than one along an
    // axis.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vector3 output = clampedTarget + (change + temp) * exp;
    // Never overshoot the original target.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = zero();
    }
    return output;
}

}  // namespace engine
