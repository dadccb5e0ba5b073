#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object relative to its parent. World values are cached
// and recomputed after a change anywhere up the parent chain.
class Transform final : public Component {
public:
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& world, const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& deg) { SetRotation(Quaternion::Euler(deg)); }

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& local);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& local);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Quaternion::Euler(deg)); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    // World scale, ignoring the skew that rotated, non-uniformly scaled parents would add.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDeg, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angleDeg, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Changes whenever the world pose changes, also through a parent. Back-ends compare it with
    // the value they saw last to notice that game code moved the object.
    std::uint64_t version() const { return version_; }

    // A back-end with thousands of objects that rarely move (the physics and its static city)
    // watches their transforms instead of comparing every version every step: a change of a
    // watched transform's world pose puts it once on a list that the back-end takes.
    void Watch(bool on);
    // The watched transforms moved since the last call, in the order they moved first.
    static void TakeMoved(std::vector<Transform*>& out);

    ~Transform() override;

private:
    friend class GameObject;
    friend class Runtime;
    void Touch();
    void UpdateWorld() const;
    void DetachFromParent();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::one();
    mutable bool worldDirty_ = false;
    std::uint64_t version_ = 0;
    int watchers_ = 0;
    bool queued_ = false;  // on the list of moved transforms
};

}  // namespace engine
