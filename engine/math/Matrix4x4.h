#pragma once

#include <array>

#include "engine/math/Quaternion.h"

namespace engine {

// Column-major 4x4 matrix (m[column * 4 + row]), applied to column vectors.
struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    // Perspective projection for a left-handed view (camera looks down +z) into OpenGL clip space.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                                  float farPlane);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 inverse() const;
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace engine
