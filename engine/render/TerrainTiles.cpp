/*
 * Turns terrain data into what a renderer draws: height meshes cut into tiles, and one small
 * picture of the blended ground colour. The tiles come from the height grid alone, the picture
 * from the splat map and the layers' textures, so either can be rebuilt without the other. Nothing
 * is cached here, so a caller keeps the results and rebuilds them when the data changes.
 */
#include "engine/render/TerrainTiles.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

// Blends the layers' average colours by weight and divides by the weights' total, so sums other
// than 1 don't change the brightness: averages 0.2 and 0.6, both at weight 1, give 0.8 / 2 = 0.4.
// Without layers the texel is mid grey.
Color BakedTexel(const TerrainData& data,
                 const std::array<Vector3, TerrainTiles::kMaxLayers>& averages, int x, int z) {
    const int layers = std::min(data.alphamapLayers(), TerrainTiles::kMaxLayers);
    Vector3 c{0.5f, 0.5f, 0.5f};
    if (layers > 0) {
        Vector3 sum;
        float total = 0.0f;
        for (int l = 0; l < layers; ++l) {
            const float w = data.GetAlphamap(x, z, l);
            sum = sum + averages[static_cast<size_t>(l)] * w;
            total += w;
        }
        // The floor avoids a division by zero where every blended weight is 0; such a texel comes
        // out black.
        c = sum / std::max(total, 0.001f);
    }
    return Color(c.x, c.y, c.z, 1.0f);
}

}  // namespace

Vector3 TerrainTiles::Average(const Texture2D* texture) {
    if (!texture) return {0.5f, 0.5f, 0.5f};
    double r = 0, g = 0, b = 0;
    for (const Color32& c : texture->GetPixels32()) {
        r += c.r;
        g += c.g;
        b += c.b;
    }
    // Channels run 0..255, so dividing by 255 times the texel count gives a mean in 0..1. Alpha
    // takes no part.
    const double n = 255.0 * static_cast<double>(texture->GetPixels32().size());
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)};
}

std::array<Vector3, TerrainTiles::kMaxLayers> TerrainTiles::Averages(const TerrainData& data) {
    std::array<Vector3, kMaxLayers> averages{};
    for (int l = 0; l < kMaxLayers && l < data.alphamapLayers(); ++l) {
        averages[static_cast<size_t>(l)] =
            Average(data.terrainLayers()[static_cast<size_t>(l)].diffuseTexture.get());
    }
    return averages;
}

std::vector<TerrainTiles::Tile> TerrainTiles::Build(const TerrainData& data, int step) {
    const int resolution = data.heightmapResolution();
    step = std::clamp(step, 1, resolution - 1);
    // The last sample that whole steps from 0 can reach.
    const int last = (resolution - 1) / step * step;
    // A tile's side is a whole number of steps, so tile borders fall on meshed samples. At
    // resolution 129 and step 3, last is 126 and side is 30, so tiles start at 0, 30, 60, 90 and
    // 120, the last one 6 cells wide. A step above 32 gives tiles one step wide.
    const int side = std::max(kTileCells / step, 1) * step;
    std::vector<Tile> tiles;
    for (int z0 = 0; z0 < last; z0 += side) {
        for (int x0 = 0; x0 < last; x0 += side) {
            Tile tile;
            tile.mesh = MeshBuilder::HeightmapPatch(data, step, x0, z0, std::min(x0 + side, last),
                                                    std::min(z0 + side, last));
            tile.bounds = tile.mesh->bounds();
            tiles.push_back(std::move(tile));
        }
    }
    return tiles;
}

std::shared_ptr<Texture2D> TerrainTiles::Bake(const TerrainData& data) {
    // Worked out once, as each average walks a whole texture.
    const std::array<Vector3, kMaxLayers> averages = Averages(data);
    const int resolution = data.alphamapResolution();
    auto picture = std::make_shared<Texture2D>(resolution, resolution);
    // Clamping keeps filtering at one edge from mixing in the opposite edge.
    picture->SetWrapMode(TextureWrapMode::Clamp);
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) picture->SetPixel(x, z, BakedTexel(data, averages, x, z));
    }
    picture->Apply();
    return picture;
}

}  // namespace engine
