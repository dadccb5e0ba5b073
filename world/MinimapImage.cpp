/*
 * Paints the city map into a square texture in layers: ground first, then buildings, then roads,
 * where a later layer overwrites an earlier one. The layers share one mapping between world and
 * texels, and WorldToUv gives the same mapping as a fraction of the picture, so a marker placed
 * with it lands on the spot that was drawn. Draw paints from a layout, while FromPixels fills a
 * texture with the same settings from stored pixels.
 */
#include "world/MinimapImage.h"

#include <algorithm>
#include <cmath>

#include "world/PlaneGeometry.h"

namespace city {

namespace {

const engine::Color kWater{0.20f, 0.42f, 0.62f};
const engine::Color kDirt{0.52f, 0.44f, 0.32f};
const engine::Color kSand{0.80f, 0.74f, 0.56f};
const engine::Color kPaved{0.50f, 0.50f, 0.50f};
const engine::Color kBuilding{0.34f, 0.34f, 0.36f};
const engine::Color kStreet{0.92f, 0.92f, 0.90f};
const engine::Color kHighway{0.98f, 0.82f, 0.30f};

float Span() {
    return 2.0f * CityLayout::kMapHalfSize;
}

// Texel coordinates of a world point.
float ToTexel(float v, int size) {
    // World 0 falls on the middle: with 1024 texels a point at 850 m gives (0.25 + 0.5) * 1024 =
    // 768. ToWorld is the inverse, so the two must change together.
    return (v / Span() + 0.5f) * size;
}
float ToWorld(float texel, int size) {
    return (texel / size - 0.5f) * Span();
}

}  // namespace

// Points beyond the map's edge aren't clamped and give values outside 0 to 1.
engine::Vector2 MinimapImage::WorldToUv(float x, float z) {
    return {x / Span() + 0.5f, z / Span() + 0.5f};
}

void MinimapImage::Ground(const CityLayout& layout, engine::Texture2D& image) {
    const int size = image.width();
    for (int y = 0; y < size; ++y) {
        // The half texel samples the ground at the texel's centre rather than at its lower edge, a
        // difference of about 1.7 m at 1024 texels.
        const float z = ToWorld(y + 0.5f, size);
        for (int x = 0; x < size; ++x) {
            const float wx = ToWorld(x + 0.5f, size);
            engine::Color c;
            switch (layout.GroundAt(wx, z)) {
                case GroundLayer::Road:
                    c = kPaved;
                    break;
                case GroundLayer::Dirt:
                    c = kDirt;
                    break;
                case GroundLayer::Sand:
                    c = kSand;
                    break;
                case GroundLayer::Grass:
                    c = layout.districts[layout.DistrictAt(wx, z)].mapColor;
                    break;
            }
            // Comes after the switch so that water wins over the ground layer wherever the terrain
            // lies below the river's surface.
            if (layout.TerrainHeightAt(wx, z) < layout.river.surfaceY) c = kWater;
            image.SetPixel(x, y, c);
        }
    }
}

void MinimapImage::Buildings(const CityLayout& layout, engine::Texture2D& image) {
    const int size = image.width();
    for (const Building& b : layout.buildings) {
        // The casts drop the fraction and both end texels are filled, so a building smaller than a
        // texel still shows. At 1024 texels a 20 m side centred on 0 covers columns 508 to 515.
        const int x0 = static_cast<int>(ToTexel(b.base.x - 0.5f * b.size.x, size));
        const int x1 = static_cast<int>(ToTexel(b.base.x + 0.5f * b.size.x, size));
        const int y0 = static_cast<int>(ToTexel(b.base.z - 0.5f * b.size.z, size));
        const int y1 = static_cast<int>(ToTexel(b.base.z + 0.5f * b.size.z, size));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) image.SetPixel(x, y, kBuilding);
        }
    }
}

// Roads drawn wider than they are, so a street still reads on a small map.
void MinimapImage::Roads(const CityLayout& layout, engine::Texture2D& image) {
    const int size = image.width();
    const float texel = Span() / size;
    for (const Road& road : layout.roads) {
        const bool highway = road.kind == RoadKind::Highway;
        // At 1024 texels a texel is 3400 / 1024 = 3.3 m, so a highway reaches at least 6.6 m to
        // either side of its line and another road 4.3 m.
        const float half = std::max(road.halfWidth(), (highway ? 2.0f : 1.3f) * texel);
        const engine::Vector3 a = road.centerline.front(), b = road.centerline.back();
        // This rectangle just limits the texels to test; the distance check below shapes the road
        // and rounds its ends.
        const int x0 = static_cast<int>(ToTexel(std::min(a.x, b.x) - half, size));
        const int x1 = static_cast<int>(ToTexel(std::max(a.x, b.x) + half, size));
        const int y0 = static_cast<int>(ToTexel(std::min(a.z, b.z) - half, size));
        const int y1 = static_cast<int>(ToTexel(std::max(a.z, b.z) + half, size));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float d = PlaneGeometry::DistanceToSegment(ToWorld(x + 0.5f, size),
                                                                 ToWorld(y + 0.5f, size), a, b);
                if (d <= half) image.SetPixel(x, y, highway ? kHighway : kStreet);
            }
        }
    }
}

std::shared_ptr<engine::Texture2D> MinimapImage::Blank(int size) {
    auto image =
        std::make_shared<engine::Texture2D>(size, size, engine::TextureFormat::RGBA32, false);
    // Keeps coordinates past the edge from showing the opposite side of the map.
    image->SetWrapMode(engine::TextureWrapMode::Clamp);
    image->SetName("map/FreeFlight");
    return image;
}

std::shared_ptr<engine::Texture2D> MinimapImage::Draw(const CityLayout& layout, int size) {
    auto image = Blank(size);
    Ground(layout, *image);
    Buildings(layout, *image);
    Roads(layout, *image);
    image->Apply(false);
    return image;
}

std::shared_ptr<engine::Texture2D> MinimapImage::FromPixels(std::span<const engine::Color32> pixels,
                                                            int size) {
    auto image = Blank(size);
    image->SetPixels32(pixels);
    image->Apply(false);
    return image;
}

}  // namespace city
