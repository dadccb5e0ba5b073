/*
 * Creates rotations from angles, axes and directions, blends them, and turns them back into Euler
 * angles. Results are kept at unit length by normalizing after steps that could lose it.
 * Degenerate input such as a zero axis gives identity instead of NaN. Since q and -q are the same
 * rotation, the blending and angle functions look at the sign of the dot product.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Brings an angle into [0, 360). fmod keeps the sign, hence the added turn; a tiny negative such
// as -1e-6 then rounds up to 360 itself, which the last line folds to 0.
float WrapDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
}

// Rotation matrix (rows) to quaternion; m is orthonormal.
Quaternion FromMatrix(const float m[3][3]) {
    const float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    // Each branch works out one component that is sure to be large, where s is four times it, and
    // divides the others by s. A half turn about y has trace -1 and takes the y branch with s = 4,
    // where dividing by w would be dividing by 0.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s, (m[1][0] - m[0][1]) / s, 0.25f * s};
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2.0f;
        q = {0.25f * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s, (m[2][1] - m[1][2]) / s};
    } else if (m[1][1] > m[2][2]) {
        const float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2.0f;
        q = {(m[0][1] + m[1][0]) / s, 0.25f * s, (m[1][2] + m[2][1]) / s, (m[0][2] - m[2][0]) / s};
    } else {
        const float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2.0f;
        q = {(m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25f * s, (m[1][0] - m[0][1]) / s};
    }
    return q.normalized();
}

}  // namespace

// The rightmost factor acts on a vector first, so the order of this product is the Euler order and
// eulerAngles must match it.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
           AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    // The axis may have any length above the cutoff of normalized(); a shorter one has no usable
    // direction.
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    // Quaternions hold half the angle: 90 degrees about y gives y and w of about 0.707.
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    // Both are exact at zero (the sign of a zero kept): Euler's unturned axes skip the calls.
    const float s = half == 0.0f ? half : std::sin(half);
    const float c = half == 0.0f ? 1.0f : std::cos(half);
    return {n.x * s, n.y * s, n.z * s, c};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    // Up cross forward gives right in this left-handed frame. It is zero when the two are parallel
    // or up is zero.
    Vector3 r = Vector3::Cross(up, f).normalized();
    // Looking straight up or down, z stands in for up; if forward lies along z as well, x is taken
    // as right.
    if (r == Vector3::zero()) r = Vector3::Cross(Vector3::forward(), f).normalized();
    if (r == Vector3::zero()) r = Vector3::right();
    // Already unit length, because f and r are unit and square to each other.
    const Vector3 u = Vector3::Cross(f, r);
    const float m[3][3] = {{r.x, u.x, f.x}, {r.y, u.y, f.y}, {r.z, u.z, f.z}};
    return FromMatrix(m);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // Opposite directions leave no unique axis and a zero cross product, so an axis square to a is
    // chosen, from y when a lies along x.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, both being the half-angle values times
    // the same factor, so normalizing gives the rotation without trigonometry. A zero input ends
    // up as identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    Quaternion end = b;
    float cosine = Dot(a, b);
    // Negating one end keeps its rotation but makes the blend take the shorter way.
    if (cosine < 0.0f) {
        cosine = -cosine;
        end = {-b.x, -b.y, -b.z, -b.w};
    }
    // For nearly equal rotations sin(angle) gets close to zero and the weights lose precision; a
    // straight blend is as good there.
    if (cosine > 0.9995f) return Lerp(a, end, t);
    const float angle = std::acos(cosine);
    const float sa = std::sin(angle);
    const float wa = std::sin((1.0f - t) * angle) / sa;
    const float wb = std::sin(t * angle) / sa;
    return Quaternion{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                      a.w * wa + end.w * wb}
        .normalized();
}

// Cheaper than Slerp and along the same path, but the turning speed is not constant over t.
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Quaternion{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t,
                      a.z + (b.z * sign - a.z) * t, a.w + (b.w * sign - a.w) * t}
        .normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the factor 2. Differences below about
    // 0.16 degrees read as 0, as acos is imprecise near 1.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg) {
    const float angle = Angle(from, to);
    // Snaps to the goal and avoids dividing by zero.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and maxDeg 30 the share is one third; a negative maxDeg is clamped to
    // no turn by Slerp.
    return Slerp(from, to, std::min(1.0f, maxDeg / angle));
}

Vector3 Quaternion::eulerAngles() const {
    const float m12 = 2.0f * (y * z - w * x);
    // Rounding can push the sine just past 1, where asin returns NaN.
    const float sinPitch = Mathf::Clamp(-m12, -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and cannot be
    // told apart, so roll stays 0 and yaw takes the whole turn.
    if (std::fabs(sinPitch) < 0.9999f) {
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        yaw = std::atan2(-(2.0f * (x * z - w * y)), 1.0f - 2.0f * (y * y + z * z));
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

bool Quaternion::isFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

}  // namespace engine
