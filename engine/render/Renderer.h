#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything a camera draws from an object. A renderer takes part in drawing while it
// is enabled on an active object (it joins the list in OnEnable and leaves in OnDisable).
class Renderer : public Component {
public:
    ~Renderer() override;

    // Shared materials: changing one changes every renderer that uses it.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copies: the first call replaces each shared material by a clone, so
    // edits through them touch this renderer only.
    const std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> material();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
        SetSharedMaterials(std::move(materials));
    }

    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    // Lower orders draw first among transparent renderers at the same queue.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Every renderer taking part in drawing, in the order they started.
    static const std::vector<Renderer*>& all() { return all_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Renderer*> all_;
    std::vector<std::shared_ptr<Material>> materials_;
    bool instanced_ = false;
    int sortingOrder_ = 0;
};

}  // namespace engine
