/*
 * Keeps six square faces of byte texels and maps between texels and directions. TexelDirection
 * turns a texel into a direction and Sample does the reverse with the same axis table, so a sign
 * changed in one must be changed in the other. Gradient uses the first to colour each texel by its
 * height above the horizon, writes through SetPixel, and ends with Apply to raise the version.
 */
#include "engine/render/Cubemap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/ImageCodec.h"

namespace engine {

Cubemap::Cubemap(int size) {
    // A refused size falls back to 1, so each face has at least one texel and the clamp to size_ -
    // 1 in GetPixel has a valid range.
    if (size < 1 || size > ImageCodec::kMaxDimension) {
        Debug::LogError("Cubemap: size " + std::to_string(size) + " refused, using 1");
        size = 1;
    }
    size_ = size;
    for (auto& face : faces_) face.assign(static_cast<size_t>(size) * size, Color32());
    SetWrapMode(TextureWrapMode::Clamp);
    SetMipChain(false);
    BumpVersion();
}

Color Cubemap::GetPixel(CubemapFace face, int x, int y) const {
    x = std::clamp(x, 0, size_ - 1);
    y = std::clamp(y, 0, size_ - 1);
    return faces_[Index(face)][static_cast<size_t>(y) * size_ + x].ToColor();
}

void Cubemap::SetPixel(CubemapFace face, int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= size_ || y >= size_) return;
    // The version is left alone here; call Apply once after a batch of writes.
    faces_[Index(face)][static_cast<size_t>(y) * size_ + x] = Color32::From(color);
}

// GL's cube map table (major axis, then s and t from the other two components); row y of our
// faces is uploaded as row y of the GL face, so t grows with y.
Vector3 Cubemap::TexelDirection(CubemapFace face, int size, int x, int y) {
    // The half-texel offset aims at texel centres: with size 4, x = 0 gives -0.75 and x = 3 gives
    // 0.75.
    const float s = 2.0f * (x + 0.5f) / size - 1.0f;
    const float t = 2.0f * (y + 0.5f) / size - 1.0f;
    switch (face) {
        case CubemapFace::PositiveX:
            return Vector3(1, -t, -s).normalized();
        case CubemapFace::NegativeX:
            return Vector3(-1, -t, s).normalized();
        case CubemapFace::PositiveY:
            return Vector3(s, 1, t).normalized();
        case CubemapFace::NegativeY:
            return Vector3(s, -1, -t).normalized();
        case CubemapFace::PositiveZ:
            return Vector3(s, -t, 1).normalized();
        case CubemapFace::NegativeZ:
            return Vector3(-s, -t, -1).normalized();
    }
    return Vector3::forward();
}

Color Cubemap::Sample(const Vector3& direction) const {
    const float ax = std::fabs(direction.x), ay = std::fabs(direction.y),
                az = std::fabs(direction.z);
    CubemapFace face;
    float sc, tc, ma;
    // The largest component picks the face; ties go to X, then Y, so (1, 1, 0) reads PositiveX.
    if (ax >= ay && ax >= az) {
        face = direction.x >= 0 ? CubemapFace::PositiveX : CubemapFace::NegativeX;
        sc = direction.x >= 0 ? -direction.z : direction.z;
        tc = -direction.y;
        ma = ax;
    } else if (ay >= az) {
        face = direction.y >= 0 ? CubemapFace::PositiveY : CubemapFace::NegativeY;
        sc = direction.x;
        tc = direction.y >= 0 ? direction.z : -direction.z;
        ma = ay;
    } else {
        face = direction.z >= 0 ? CubemapFace::PositiveZ : CubemapFace::NegativeZ;
        sc = direction.z >= 0 ? direction.x : -direction.x;
        tc = -direction.y;
        ma = az;
    }
    // A zero vector has no major axis, and dividing by it would give NaN, which has no defined
    // conversion to int.
    if (!(ma > 0.0f)) return GetPixel(CubemapFace::PositiveZ, 0, 0);
    // Dividing by ma means the direction need not be normalized. With size 4, (1, 0, -0.5) gives
    // sc = 0.5 and so x = 3, y = 2. A ratio of exactly 1 gives size_, one past the end, which
    // GetPixel clamps back.
    const int x = static_cast<int>((sc / ma + 1.0f) * 0.5f * size_);
    const int y = static_cast<int>((tc / ma + 1.0f) * 0.5f * size_);
    return GetPixel(face, x, y);
}

std::shared_ptr<Cubemap> Cubemap::Gradient(int size, const Color& zenith, const Color& horizon,
                                           const Color& ground) {
    auto cube = std::make_shared<Cubemap>(size);
    for (int f = 0; f < 6; ++f) {
        const auto face = static_cast<CubemapFace>(f);
        // The loops use the cube's own size, since the constructor may have replaced the requested
        // one.
        for (int y = 0; y < cube->size_; ++y) {
            for (int x = 0; x < cube->size_; ++x) {
                // Height of a unit direction, from -1 to 1: 0.25 is halfway to the zenith colour,
                // while -0.25 is already full ground.
                const float up = TexelDirection(face, cube->size_, x, y).y;
                // The ground darkens quickly below the horizon; the sky deepens slowly upwards.
                const Color c = up >= 0 ? Color::Lerp(horizon, zenith, std::sqrt(up))
                                        : Color::Lerp(horizon, ground, std::min(1.0f, -up * 4.0f));
                cube->SetPixel(face, x, y, c);
            }
        }
    }
    cube->Apply();
    return cube;
}

}  // namespace engine
