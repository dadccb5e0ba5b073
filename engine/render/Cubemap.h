#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CubemapFace { PositiveX, NegativeX, PositiveY, NegativeY, PositiveZ, NegativeZ };

// Six square faces, used for reflections on car bodies and for the sky.
class Cubemap : public Texture {
public:
    explicit Cubemap(int size);

    TextureDimension dimension() const override { return TextureDimension::Cube; }
    int width() const override { return size_; }
    int height() const override { return size_; }

    Color GetPixel(CubemapFace face, int x, int y) const;
    // Writes outside the face are ignored.
    void SetPixel(CubemapFace face, int x, int y, const Color& color);
    std::span<const Color32> facePixels(CubemapFace face) const { return faces_[Index(face)]; }
    void Apply() { BumpVersion(); }

    // The colour seen looking along `direction` (nearest texel).
    Color Sample(const Vector3& direction) const;

    // A sky-to-ground gradient: `zenith` straight up, `horizon` level, `ground` below.
    static std::shared_ptr<Cubemap> Gradient(int size, const Color& zenith, const Color& horizon,
                                             const Color& ground);

    // Direction through the centre of texel (x, y) of a face, in the GL cube-map convention.
    static Vector3 TexelDirection(CubemapFace face, int size, int x, int y);

private:
    static int Index(CubemapFace face) { return static_cast<int>(face); }

    int size_ = 1;
    std::array<std::vector<Color32>, 6> faces_;
};

}  // namespace engine
