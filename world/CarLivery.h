#pragma once

#include <memory>

#include "engine/render/Texture2D.h"
#include "world/CarDesign.h"

namespace city {

// Paints a car's default body texture over the body's unwrap: main colour, a lower band in the
// accent colour and a stripe along each side at the belt line.
class CarLivery {
public:
    static constexpr int kSize = 512;

    static std::shared_ptr<engine::Texture2D> Paint(const CarDesign& design);
    // Where the belt line lies in v on each side (v runs from the left sill over the roof).
    static float BeltV(const CarDesign& design);
};

}  // namespace city
