#pragma once

#include <array>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins, as the int fillOrigin of an Image, per method.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

// The visible part of a partly filled image. Radial fills sweep an angle about the centre (360),
// the middle of the origin edge (180) or the origin corner (90); angles are measured in the
// image's normalised square, so an eighth of a full turn always reaches a corner, whatever the
// image's aspect.
class ImageFill {
public:
    struct Piece {
        std::array<Vector2, 4> positions;  // y-up, perimeter order
        std::array<Vector2, 4> uvs;
    };

    static std::vector<Piece> Build(const Rect& rect, const Rect& uv, FillMethod method, int origin,
                                    float amount, bool clockwise);
};

}  // namespace engine
