#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "world/CarDesign.h"

namespace city {

// The body of a police car, lofted through cross-sections from tail to nose: lower body, window
// band and roof, with the windows and the screens as glass. Sub-meshes: 0 paint (unwrapped over
// the whole texture: u from tail to nose, v around the section from the left sill over the roof
// to the right sill), 1 glass, 2 underside, 3 lamps (vertex colours). The car faces +z with its
// origin on the ground, halfway between nose and tail.
class CarBodyMesh {
public:
    enum SubMesh { kPaint = 0, kGlass = 1, kTrim = 2, kLamps = 3, kSubMeshCount = 4 };

    static std::shared_ptr<engine::Mesh> Build(const CarDesign& design);

    struct Station {
        float z = 0.0f;    // metres from the tail
        float top = 0.0f;  // roof or deck height
        bool cabin = false;
    };
    static std::vector<Station> Stations(const CarDesign& design);
    static float BeltHeight(const CarDesign& design);
    // The span of the roof (z from the tail) and its half width, for the light bars.
    static void RoofSpan(const CarDesign& design, float& fromZ, float& toZ, float& halfWidth);

private:
    struct Builder;
};

}  // namespace city
