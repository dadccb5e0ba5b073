/*
 * Finds the body's paint material by index afresh on each call, so a swapped material list is
 * followed.
 */
#include "garage/CarInfo.h"

#include <string>

#include "engine/core/Debug.h"

engine::Material* CarInfo::BodyMaterial() const {
    engine::Renderer* renderer = BodyRenderer.get();
    const auto* materials = renderer ? &renderer->materials() : nullptr;
    // With two materials, matIndex 0 and 1 pass while 2 gives null.
    if (!materials || matIndex < 0 || matIndex >= static_cast<int>(materials->size())) {
        engine::Debug::LogWarning("CarInfo: " + ID + " has no body material " +
                                  std::to_string(matIndex));
        return nullptr;
    }
    return (*materials)[matIndex].get();
}
