/*
 * Draws a terrain as tiles: near ones blend their splat layers per pixel, the others show a baked
 * colour picture. Draw first brings the terrain's cached entry up to date, then culls the tiles,
 * splits them by distance and draws each group with its own program. Entries are keyed by the
 * TerrainData's address, so terrains sharing data share meshes and pictures, and they stay until
 * Prune drops them.
 */
#include "engine/gl/GlTerrainRenderer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlShaderSources.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/Frustum.h"
#include "engine/render/Terrain.h"

namespace engine {
namespace {

// GLSL needs a function declared before it is called, so the fog and light pieces come before the
// body that uses them.
std::vector<const char*> VertexParts() {
    return {glsl::kFogFunction, glsl::kSunLightFunction, glsl::kTerrainVertex};
}

std::vector<const char*> FragmentParts(const char* body) {
    return {glsl::kFogFunction, glsl::kSunLightFunction, glsl::kTerrainFragmentInputs, body};
}

// Coarser meshes for the larger pixel errors the low quality presets ask for.
int StepFor(float pixelError) {
    // An error of 5 gives step 1, 50 gives 2, and exactly 100 already gives 4.
    return pixelError < 20.0f ? 1 : pixelError < 100.0f ? 2 : 4;
}

// Distance to the closest point of the box, zero when the point is inside. For a box from 0 to 10
// on each axis and the point (13, 5, 14), the closest point is (10, 5, 10) and the result 5.
float DistanceTo(const Bounds& box, const Vector3& point) {
    const Vector3 lo = box.min(), hi = box.max();
    const Vector3 nearest{std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y),
                          std::clamp(point.z, lo.z, hi.z)};
    return Vector3::Distance(nearest, point);
}

}  // namespace

GlTerrainRenderer::GlTerrainRenderer(GlMeshCache& meshes, GlTextureCache& textures)
    : meshes_(meshes),
      textures_(textures),
      splat_("terrain", VertexParts(), FragmentParts(glsl::kTerrainFragment),
             [](GlProgram& program) {
                 // These units have to match UseSplat, which binds the control texture to unit 0
                 // and layer l to unit 1 + l.
                 program.Set("uControl", 0);
                 program.Set("uLayer0", 1);
                 program.Set("uLayer1", 2);
                 program.Set("uLayer2", 3);
                 program.Set("uLayer3", 4);
             }),
      baked_("terrain far", VertexParts(), FragmentParts(glsl::kTerrainBakedFragment),
             [](GlProgram& program) { program.Set("uBaked", 0); }) {}

// Meshes follow the height version and the step, the pictures follow the alphamap version, so
// painting alone does not rebuild the tiles.
void GlTerrainRenderer::Refresh(const TerrainData& data, int step, Entry& entry) {
    if (entry.tiles.empty() || entry.heightsVersion != data.heightsVersion() || entry.step != step) {
        entry.tiles = TerrainTiles::Build(data, step);
        entry.heightsVersion = data.heightsVersion();
        entry.step = step;
        entry.alphamapVersion = 0;
    }
    if (entry.control && entry.alphamapVersion == data.alphamapVersion()) return;
    const int size = data.alphamapResolution();
    entry.control = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32, false);
    entry.control->SetWrapMode(TextureWrapMode::Clamp);
    for (int z = 0; z < size; ++z) {
        for (int x = 0; x < size; ++x) {
            // Each channel holds one layer's weight, layer 0 in red up to layer 3 in alpha. The
            // shader ignores channels at or beyond uLayerCount and divides by the sum of the rest.
            entry.control->SetPixel(x, z,
                                    Color(data.GetAlphamap(x, z, 0), data.GetAlphamap(x, z, 1),
                                          data.GetAlphamap(x, z, 2), data.GetAlphamap(x, z, 3)));
        }
    }
    // Both are drawn only, and rebuilt from the terrain whenever its paint changes.
    entry.control->Apply(false, true);
    entry.averages = TerrainTiles::Averages(data);
    entry.baked = TerrainTiles::Bake(data);
    entry.baked->Apply(false, true);
    entry.alphamapVersion = data.alphamapVersion();
    // The flag belongs to the renderer, so the warning appears once, not once per terrain or
    // repaint.
    if (data.alphamapLayers() > kMaxLayers && !warnedLayers_) {
        Debug::LogWarning("Terrain: only the first " + std::to_string(kMaxLayers) + " of " +
                          std::to_string(data.alphamapLayers()) + " splat layers are drawn");
        warnedLayers_ = true;
    }
}

void GlTerrainRenderer::Prune() {
    // The key is only compared, not dereferenced, since its TerrainData may be gone. Data no
    // active terrain uses loses its entry and is rebuilt if drawn again.
    std::erase_if(entries_, [](const auto& entry) {
        for (const Terrain* terrain : Terrain::activeTerrains()) {
            if (terrain->terrainData().get() == entry.first) return false;
        }
        return true;
    });
}

void GlTerrainRenderer::UseSplat(const Terrain& terrain, const Entry& entry, const GlFrame& frame,
                                 float fadeEnd) {
    const TerrainData& data = *terrain.terrainData();
    GlProgram& splat = splat_.Use(frame.fog, frame);
    splat.Set("uModel",
               Matrix4x4::TRS(terrain.GetPosition(), Quaternion::identity(), Vector3::one()));
    const int layers = std::min(data.alphamapLayers(), kMaxLayers);
    splat.Set("uLayerCount", layers);
    // The shader starts the fade at 80% of this distance: with 100, layers are fully detailed up
    // to 80 and plain averages from 100 on.
    splat.Set("uBasemapDistance", fadeEnd);
    splat.Set("uDetailDistance", terrain.detailObjectDistance());
    splat.Set("uDetailDensity", terrain.detailObjectDensity());
    static constexpr const char* kTiles[] = {"uTile0", "uTile1", "uTile2", "uTile3"};
    static constexpr const char* kAverages[] = {"uAverage0", "uAverage1", "uAverage2", "uAverage3"};
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(entry.control.get()));
    // Runs over all kMaxLayers slots, not just the used ones, so no unit or uniform keeps a value
    // from a terrain drawn earlier.
    for (int l = 0; l < kMaxLayers; ++l) {
        const TerrainLayer* layer =
            l < layers ? &data.terrainLayers()[static_cast<size_t>(l)] : nullptr;
        glActiveTexture(GL_TEXTURE1 + l);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(layer ? layer->diffuseTexture.get() : nullptr));
        const Vector2 tile = layer ? layer->tileSize : Vector2(15, 15);
        const Vector2 offset = layer ? layer->tileOffset : Vector2();
        // The shader divides the local position by the tile size, so the lower limit keeps a zero
        // size from dividing by zero. At 30 units with a tile of 15 the texture coordinate is 2,
        // before the offset.
        splat.Set(kTiles[l],
                   Color(std::max(tile.x, 0.01f), std::max(tile.y, 0.01f), offset.x, offset.y));
        splat.Set(kAverages[l], entry.averages[static_cast<size_t>(l)]);
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlTerrainRenderer::UseBaked(const Terrain& terrain, const Entry& entry, const GlFrame& frame) {
    // Only this program takes the per-vertex switch; in such frames Draw sends no tile to
    // UseSplat.
    GlProgram& program = baked_.Use(frame.fog | (frame.vertexLit ? glsl::kVertexLit : 0u), frame);
    program.Set("uModel",
                Matrix4x4::TRS(terrain.GetPosition(), Quaternion::identity(), Vector3::one()));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(entry.baked.get()));
}

// Expects UseSplat or UseBaked to have bound the program. The null pointer is an offset of zero
// into the index buffer recorded in the mesh's vertex array.
void GlTerrainRenderer::DrawTile(const TerrainTiles::Tile& tile) {
    const GlMeshCache::Entry& mesh = meshes_.Get(*tile.mesh);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.subMeshes[0].count, GL_UNSIGNED_INT, nullptr);
}

int GlTerrainRenderer::Draw(const Terrain& terrain, const GlFrame& frame) {
    const TerrainData* data = terrain.terrainData().get();
    if (!data) return 0;
    // The first draw creates an empty entry here, and Refresh fills it because it has no tiles.
    Entry& entry = entries_[data];
    Refresh(*data, StepFor(terrain.heightmapPixelError()), entry);

    // The layers fade to their averages by `fadeEnd`; tiles wholly beyond it, and beyond the
    // grass speckle, look the same with their baked colour. Lit per vertex the ground is the
    // layers' averages everywhere, which is what the baked pictures hold.
    const float fadeEnd = std::min(terrain.basemapDistance(), kSplatDistance);
    const float detail = terrain.detailObjectDensity() > 0.0f ? terrain.detailObjectDistance() : 0.0f;
    // With a fade end of 80 and grass to 120 the reach is 120, so a tile at 100 is splatted and
    // one at 130 is baked. A reach of zero makes every tile baked, as no distance is below it.
    const float splatReach = frame.vertexLit ? 0.0f : std::max(fadeEnd, detail);
    const Frustum frustum(frame.viewProjection);
    const Vector3 origin = terrain.GetPosition();
    std::vector<std::pair<float, const TerrainTiles::Tile*>> near, far;
    for (const TerrainTiles::Tile& tile : entry.tiles) {
        // Tile bounds are relative to the terrain, and adding the origin is enough because the
        // model matrix has no rotation or scale.
        const Bounds box(tile.bounds.center + origin, tile.bounds.size());
        if (!frustum.Intersects(box)) continue;
        const float distance = DistanceTo(box, frame.cameraPosition);
        (distance < splatReach ? near : far).emplace_back(distance, &tile);
    }
    // Nearest first, so hills in front hide what lies behind them before it is shaded.
    std::sort(near.begin(), near.end());
    std::sort(far.begin(), far.end());
    // A blended surface drawn earlier may have left blending on and depth writes off, so the state
    // is set outright.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    // Each near tile is closer than each far one, so drawing the groups in this order keeps the
    // whole terrain front to back with at most two program changes.
    if (!near.empty()) UseSplat(terrain, entry, frame, fadeEnd);
    for (const auto& [distance, tile] : near) DrawTile(*tile);
    if (!far.empty()) UseBaked(terrain, entry, frame);
    for (const auto& [distance, tile] : far) DrawTile(*tile);
    glBindVertexArray(0);
    return static_cast<int>(near.size() + far.size());
}

}  // namespace engine
