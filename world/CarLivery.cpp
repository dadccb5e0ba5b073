/*
 * Paints a livery in bands measured from the sill towards the belt, with BeltV giving the belt's
 * share of the way around the body.
 */
#include "world/CarLivery.h"

#include <cmath>

#include "world/CarBodyMesh.h"

namespace city {

float CarLivery::BeltV(const CarDesign& design) {
    const float belt = CarBodyMesh::BeltHeight(design);
    const float lower = std::hypot(0.02f * design.width, belt - design.clearance);
    const float band = std::hypot(0.16f, design.height - belt);
    const float roof = design.width - 0.32f;
    return lower / (2.0f * lower + 2.0f * band + roof);
}

std::shared_ptr<engine::Texture2D> CarLivery::Paint(const CarDesign& design) {
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
    const float belt = BeltV(design);
    for (int y = 0; y < kSize; ++y) {
        const float v = (y + 0.5f) / kSize;
        const float side = std::min(v, 1.0f - v);  // distance from the nearer sill
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize;
            engine::Color c = design.body;
            // On car 1 the accent ends at v 0.073 and the stripe runs from 0.101 to 0.134.
            if (side < 0.45f * belt) c = design.accent;
            const bool stripe = side > 0.62f * belt && side < 0.82f * belt && u > 0.12f && u < 0.9f;
            if (stripe) c = design.stripe;
            texture->SetPixel(x, y, c);
        }
    }
    texture->SetName("livery" + std::to_string(design.number));
    texture->Apply();
    return texture;
}

}  // namespace city
