#pragma once

#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// A recipe for a game object hierarchy: the code-built counterpart of an authored prefab. The
// build function creates the objects (with GameObject::Create) and returns the root; instancing
// runs it inside a construction scope and wakes everything up before returning.
class Prefab {
public:
    using Build = std::function<GameObject*()>;

    Prefab() = default;
    explicit Prefab(Build build) : build_(std::move(build)) {}
    explicit operator bool() const { return static_cast<bool>(build_); }

    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr) const;

private:
    GameObject* Make(const Vector3* position, const Quaternion* rotation, Transform* parent) const;
    Build build_;
};

}  // namespace engine
