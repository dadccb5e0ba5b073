#pragma once

#include <cstdint>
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

    // A promise that the object never moves, and its mesh never changes, while the renderer
    // draws: cameras then cull it through the StaticCullingGrid with its bounds worked out once.
    bool staticCulling() const { return staticCulling_; }
    void SetStaticCulling(bool promised);

    // Every renderer taking part in drawing, in the order they started.
    static const std::vector<Renderer*>& all() { return all_; }
    // Rises each time a renderer starts drawing: ties in drawing order go by it.
    std::uint64_t startOrder() const { return startOrder_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Renderer*> all_;
    std::vector<std::shared_ptr<Material>> materials_;
    static inline std::uint64_t starts_ = 0;
    bool instanced_ = false;
    bool staticCulling_ = false;
    int sortingOrder_ = 0;
    std::uint64_t startOrder_ = 0;
};

}  // namespace engine
