/*
 * Builds transform and projection matrices, multiplies and inverts them, and applies them to
 * points and directions. Elements are reached through at(row, col) or directly in column order,
 * and both views must agree. A new matrix starts as identity, which some builders rely on and
 * others must clear first. In a product the right-hand matrix acts first, so a projection goes to
 * the left of a view.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

// Scales first, then rotates, then moves. The first three columns are where the scaled x, y and z
// axes end up after the rotation, which gives the same matrix as multiplying three separate ones.
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    const Vector3 cx = r * Vector3{s.x, 0, 0};
    const Vector3 cy = r * Vector3{0, s.y, 0};
    const Vector3 cz = r * Vector3{0, 0, s.z};
    Matrix4x4 out;
    // Listed column by column, so the translation lands in m[12] to m[14], where GetPosition reads
    // it.
    out.m = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    return out;
}

// The planes must differ and aspect must not be zero, as both are used in divisions. The field of
// view is the vertical one; aspect narrows only x.
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane) {
    // Cotangent of half the angle: 90 degrees gives 1, and a narrower view gives a larger scale.
    const float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 out;
    // Clears the identity diagonal, since at(3, 3) has to be 0 for w to be the depth alone.
    out.m.fill(0.0f);
    out.at(0, 0) = f / aspect;
    out.at(1, 1) = f;
    // With the next line this maps near to -1 and far to 1 after the divide. For planes 1 and 3
    // the terms are 2 and -3: depth 1 gives -1 / 1, depth 3 gives 3 / 3.
    out.at(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
    out.at(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    // Copies view z into w, so the later divide shrinks distant things; the positive sign fits a
    // camera looking down +z.
    out.at(3, 2) = 1.0f;
    return out;
}

Matrix4x4 Matrix4x4::Orthographic(float left, float right, float bottom, float top,
                                  float nearPlane, float farPlane) {
    // Starts from identity and keeps its last row, so w stays 1 and no perspective divide takes
    // place.
    Matrix4x4 out;
    out.at(0, 0) = 2.0f / (right - left);
    out.at(1, 1) = 2.0f / (top - bottom);
    out.at(2, 2) = 2.0f / (farPlane - nearPlane);
    // Shifts the middle of the range to 0. For left 0 and right 800 the scale is 0.0025 and the
    // shift -1, so 0 maps to -1 and 800 to 1.
    out.at(0, 3) = -(right + left) / (right - left);
    out.at(1, 3) = -(top + bottom) / (top - bottom);
    out.at(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // Written to a separate matrix, so m = m * o does not read elements already overwritten.
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += at(r, k) * o.at(k, c);
            out.at(r, c) = sum;
        }
    }
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Divides only when w calls for it: affine matrices give 1 and skip it, and a w of 0 returns
    // the undivided values rather than infinities.
    return w != 0.0f && w != 1.0f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

// For directions and offsets: translation is left out and there is no divide. Scale still applies,
// so a unit vector may not stay one.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Inverts by cofactors: inv receives the signed 3x3 determinants, already transposed, and each is
// then divided by the full determinant. It works for general matrices, projections included, not
// just rigid ones.
Matrix4x4 Matrix4x4::inverse() const {
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
             a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
             a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
              a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
              a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first column of the matrix times the first row of the unscaled inverse gives the
    // determinant, reusing cofactors computed above.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    // A matrix that cannot be inverted yields identity. The limit is absolute, so a uniform scale
    // of 1e-7, with determinant 1e-21, also counts as singular.
    if (std::fabs(det) < 1e-20f) return out;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
    return out;
}

}  // namespace engine
