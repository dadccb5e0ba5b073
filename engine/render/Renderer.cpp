/*
 * Tracks which renderers take part in drawing and whether their materials are shared or their own.
 * Membership of all_ decides membership of the culling grid: a renderer is added there only while
 * listed and promised static.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/StaticCullingGrid.h"

namespace engine {

Renderer::~Renderer() {
    std::erase(all_, this);
    StaticCullingGrid::Remove(this);
}

void Renderer::OnEnable() {
    // A repeated enable keeps the first place and start order.
    if (std::find(all_.begin(), all_.end(), this) != all_.end()) return;
    all_.push_back(this);
    startOrder_ = ++starts_;
    if (staticCulling_) StaticCullingGrid::Add(this);
}

void Renderer::OnDisable() {
    std::erase(all_, this);
    StaticCullingGrid::Remove(this);
}

void Renderer::SetStaticCulling(bool promised) {
    if (promised == staticCulling_) return;
    staticCulling_ = promised;
    // While the renderer is not listed only the flag changes; OnEnable does the adding later.
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) return;
    if (promised) {
        StaticCullingGrid::Add(this);
    } else {
        StaticCullingGrid::Remove(this);
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    instanced_ = false;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    // Marks all slots as shared again, so the next materials() call clones even those that were
    // already clones.
    instanced_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!instanced_) {
        for (auto& m : materials_) {
            if (m) m = m->Clone();
        }
        instanced_ = true;
    }
    return materials_;
}

std::shared_ptr<Material> Renderer::material() {
    // Guarantees that front() below has an element.
    if (materials_.empty()) SetSharedMaterial(std::make_shared<Material>());
    return materials().front();
}

}  // namespace engine
