#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "world/CityLayout.h"
#include "world/CityWorld.h"

namespace city {

// The street furniture as scene objects, one each (the culling switches them one by one): the
// props of a park under its group's root "PropGroup<n>", the others under "Props". Visual only:
// a car drives through a bench rather than stopping on it.
class PropBuilder {
public:
    PropBuilder(const CityLayout& layout, CityWorld& world) : layout_(layout), world_(world) {}

    void Build(engine::Transform* parent);

    static std::shared_ptr<engine::Mesh> MeshOf(PropKind kind);
    static int LayerOf(PropKind kind);

private:
    const CityLayout& layout_;
    CityWorld& world_;
};

}  // namespace city
