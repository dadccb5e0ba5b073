#include "engine/ui/GUIUtility.h"

#include "engine/math/Matrix4x4.h"
#include "engine/ui/GUI.h"

namespace engine {

namespace {

void AroundPivot(const Matrix4x4& op, Vector2 pivot) {
    const Vector3 p{pivot.x, pivot.y, 0.0f};
    GUI::matrix = Matrix4x4::TRS(p, Quaternion::identity(), Vector3::one()) * op *
                  Matrix4x4::TRS(-p, Quaternion::identity(), Vector3::one()) * GUI::matrix;
}

}  // namespace

void GUIUtility::RotateAroundPivot(float angleDeg, Vector2 pivot) {
    // A turn about +z takes +x towards +y, which on a y-down screen is clockwise.
    AroundPivot(Matrix4x4::TRS(Vector3::zero(), Quaternion::Euler(0, 0, angleDeg), Vector3::one()),
                pivot);
}

void GUIUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
    AroundPivot(Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), {scale.x, scale.y, 1.0f}),
                pivot);
}

}  // namespace engine
