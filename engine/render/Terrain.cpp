/*
 * Keeps the list of enabled terrains, as raw pointers that the destructor must also take out, and
 * samples heights under world positions.
 */
#include "engine/render/Terrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Terrain::~Terrain() {
    std::erase(running_, this);
}

void Terrain::OnEnable() {
    // Searching first keeps a repeated enable from listing the terrain twice.
    if (std::find(running_.begin(), running_.end(), this) == running_.end())
        running_.push_back(this);
}

void Terrain::OnDisable() {
    std::erase(running_, this);
}

Terrain* Terrain::activeTerrain() {
    return running_.empty() ? nullptr : running_.front();
}

Vector3 Terrain::GetPosition() const {
    return transform()->position();
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
    if (!data_) return 0.0f;
    const Vector3 local = worldPosition - GetPosition();
    // Metres become fractions of the side: 250 along 1000 gives 0.25.
    return data_->GetInterpolatedHeight(local.x / data_->size().x, local.z / data_->size().z);
}

}  // namespace engine
