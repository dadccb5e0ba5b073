#include "engine/gl/GlTerrainRenderer.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlShaderSources.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Terrain.h"

namespace engine {
namespace {

const std::string& FragmentSource() {
    static const std::string source =
        std::string("#version 330 core\n") + glsl::kFogFunction + glsl::kTerrainFragment;
    return source;
}

Vector3 Average(const Texture2D* texture) {
    if (!texture) return {0.5f, 0.5f, 0.5f};
    double r = 0, g = 0, b = 0;
    for (const Color32& c : texture->GetPixels32()) {
        r += c.r;
        g += c.g;
        b += c.b;
    }
    const double n = 255.0 * static_cast<double>(texture->GetPixels32().size());
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n)};
}

// Coarser meshes for the larger pixel errors the low quality presets ask for.
int StepFor(float pixelError) {
    return pixelError < 20.0f ? 1 : pixelError < 100.0f ? 2 : 4;
}

}  // namespace

GlTerrainRenderer::GlTerrainRenderer(GlMeshCache& meshes, GlTextureCache& textures)
    : meshes_(meshes),
      textures_(textures),
      program_("terrain", glsl::kTerrainVertex, FragmentSource().c_str()) {
    program_.Use();
    program_.Set("uControl", 0);
    program_.Set("uLayer0", 1);
    program_.Set("uLayer1", 2);
    program_.Set("uLayer2", 3);
    program_.Set("uLayer3", 4);
}

void GlTerrainRenderer::Refresh(const TerrainData& data, int step, Entry& entry) {
    if (!entry.mesh || entry.heightsVersion != data.heightsVersion() || entry.step != step) {
        entry.mesh = MeshBuilder::Heightmap(data, step);
        entry.heightsVersion = data.heightsVersion();
        entry.step = step;
    }
    if (entry.control && entry.alphamapVersion == data.alphamapVersion()) return;
    const int size = data.alphamapResolution();
    entry.control = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, false);
    entry.control->SetWrapMode(TextureWrapMode::Clamp);
    for (int z = 0; z < size; ++z) {
        for (int x = 0; x < size; ++x) {
            entry.control->SetPixel(x, z,
                                    Color(data.GetAlphamap(x, z, 0), data.GetAlphamap(x, z, 1),
                                          data.GetAlphamap(x, z, 2), data.GetAlphamap(x, z, 3)));
        }
    }
    entry.control->Apply();
    for (int l = 0; l < kMaxLayers && l < data.alphamapLayers(); ++l) {
        entry.averages[static_cast<size_t>(l)] =
            Average(data.terrainLayers()[static_cast<size_t>(l)].diffuseTexture.get());
    }
    entry.alphamapVersion = data.alphamapVersion();
    if (data.alphamapLayers() > kMaxLayers && !warnedLayers_) {
        Debug::LogWarning("Terrain: only the first " + std::to_string(kMaxLayers) + " of " +
                          std::to_string(data.alphamapLayers()) + " splat layers are drawn");
        warnedLayers_ = true;
    }
}

void GlTerrainRenderer::Prune() {
    std::erase_if(entries_, [](const auto& entry) {
        for (const Terrain* terrain : Terrain::activeTerrains()) {
            if (terrain->terrainData().get() == entry.first) return false;
        }
        return true;
    });
}

void GlTerrainRenderer::Draw(const Terrain& terrain, const GlFrame& frame) {
    const TerrainData* data = terrain.terrainData().get();
    if (!data) return;
    Entry& entry = entries_[data];
    Refresh(*data, StepFor(terrain.heightmapPixelError()), entry);

    program_.Use();
    GlSurfaceProgram::ApplyFrame(program_, frame);
    program_.Set("uModel",
                 Matrix4x4::TRS(terrain.GetPosition(), Quaternion::identity(), Vector3::one()));
    const int layers = std::min(data->alphamapLayers(), kMaxLayers);
    program_.Set("uLayerCount", layers);
    program_.Set("uBasemapDistance", terrain.basemapDistance());
    program_.Set("uDetailDistance", terrain.detailObjectDistance());
    program_.Set("uDetailDensity", terrain.detailObjectDensity());
    program_.Set("uVertexLit", frame.vertexLit ? 1 : 0);
    static constexpr const char* kTiles[] = {"uTile0", "uTile1", "uTile2", "uTile3"};
    static constexpr const char* kAverages[] = {"uAverage0", "uAverage1", "uAverage2", "uAverage3"};
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(entry.control.get()));
    for (int l = 0; l < kMaxLayers; ++l) {
        const TerrainLayer* layer =
            l < layers ? &data->terrainLayers()[static_cast<size_t>(l)] : nullptr;
        glActiveTexture(GL_TEXTURE1 + l);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(layer ? layer->diffuseTexture.get() : nullptr));
        const Vector2 tile = layer ? layer->tileSize : Vector2(15, 15);
        const Vector2 offset = layer ? layer->tileOffset : Vector2();
        program_.Set(kTiles[l],
                     Color(std::max(tile.x, 0.01f), std::max(tile.y, 0.01f), offset.x, offset.y));
        program_.Set(kAverages[l], entry.averages[static_cast<size_t>(l)]);
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    const GlMeshCache::Entry& mesh = meshes_.Get(*entry.mesh);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.subMeshes[0].count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace engine
