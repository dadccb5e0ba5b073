#pragma once

#include <memory>
#include <span>

#include "engine/render/Texture2D.h"
#include "world/CityLayout.h"

namespace city {

// The picture of the whole map: 3400 m across with world 0 in the middle, north (+z) up. Texel
// (0, 0), the lower left corner, is the map's south-west corner, so texture coordinate
// (x / 3400 + 0.5, z / 3400 + 0.5) shows world point (x, z).
class MinimapImage {
public:
    static constexpr int kSize = 1024;

    static std::shared_ptr<engine::Texture2D> Draw(const CityLayout& layout, int size = kSize);
    // The picture Draw made, from its pixels (kept in the city's cache): `size` squared of them.
    static std::shared_ptr<engine::Texture2D> FromPixels(std::span<const engine::Color32> pixels,
                                                         int size = kSize);
    static engine::Vector2 WorldToUv(float x, float z);

private:
    static std::shared_ptr<engine::Texture2D> Blank(int size);
    static void Ground(const CityLayout& layout, engine::Texture2D& image);
    static void Buildings(const CityLayout& layout, engine::Texture2D& image);
    static void Roads(const CityLayout& layout, engine::Texture2D& image);
};

}  // namespace city
