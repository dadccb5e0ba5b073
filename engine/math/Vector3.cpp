#include "engine/math/Vector3.h"

namespace engine {

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    const float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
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
