/*
 * Runs the build function inside a construction scope, then parents and places the root before
 * that scope closes. An empty recipe, or a build that returns null, yields null.
 */
#include "engine/core/Prefab.h"

#include "engine/core/ConstructionScope.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject* Prefab::Instantiate(Transform* parent) const { return Make(nullptr, nullptr, parent); }

GameObject* Prefab::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
    return Make(&position, &rotation, parent);
}

GameObject* Prefab::Make(const Vector3* position, const Quaternion* rotation, Transform* parent) const {
    if (!build_) return nullptr;
    GameObject* root = nullptr;
    {
        ConstructionScope scope;
        root = build_();
        if (!root) return nullptr;
        if (parent) root->transform()->SetParent(parent, position == nullptr);
        // The requested pose is applied after parenting, so SetParent cannot change it afterwards.
        if (position) root->transform()->SetPositionAndRotation(*position, *rotation);
    }
    return root;
}

}  // namespace engine
