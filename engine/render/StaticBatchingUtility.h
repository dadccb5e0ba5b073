#pragma once

#include <vector>

namespace engine {

class GameObject;

// Merges the still scenery under a root into few large meshes, one per material, layer and
// ground cell, so a city of thousands of pieces costs tens of draw calls. The batches become
// children of the root; the original renderers are disabled (their objects, colliders and
// scripts stay). Renderers added afterwards are not merged.
class StaticBatchingUtility {
public:
    // `cellSize` (metres, on x and z) keeps batches small enough for distance and view
    // culling to still work; 0 puts everything of one material and layer together.
    static std::vector<GameObject*> Combine(GameObject* root, float cellSize = 100.0f);
};

}  // namespace engine
