/*
 * Gets the city from a saved file when a matching one can be read, and otherwise generates it and
 * writes that file for the next run. Make directs this: it names the file from the parameters,
 * tries Load, and falls back to the generator followed by Save. Save and Load must agree on one
 * order of contents: layout records, terrain tree, minimap pixels. The folder is shared by the
 * whole process and must be set before FreeFlight is first called, because that result is kept.
 */
#include "world/CityCache.h"

#include <vector>

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"
#include "engine/core/BuildStamp.h"
#include "engine/core/CacheFile.h"
#include "engine/core/Debug.h"
#include "engine/physics/TriangleTree.h"
#include "world/CityCodec.h"
#include "world/CityGenerator.h"
#include "world/MinimapImage.h"
#include "world/TerrainBuilder.h"

namespace city {

namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

std::string Stamp() {
    return "city " + std::to_string(CityCache::kGeneratorVersion) + " build " +
           engine::BuildStamp::Id();
}

static_assert(sizeof(CityParameters) == 48, "a new parameter must go into the cache's name");

// Fields are put one by one, so padding bytes stay out of the hash. Their order is part of the
// result: swapping two lines gives every file a new name.
std::uint64_t HashOf(const CityParameters& p) {
    engine::BinaryWriter out;
    out.Put(p.seed);
    out.Put(p.groundY);
    out.Put(p.cityHalfSize);
    out.Put(p.defaultPosition);
    out.Put(p.minSpacing);
    out.Put(p.maxSpacing);
    out.Put(p.heightResolution);
    out.Put(p.groundResolution);
    out.Put(p.streetGapShare);
    return engine::CacheFile::Hash(out.bytes());
}

// Two triangles for each square between samples: 5 samples a side give 4 cells a side, so 2 * 4 *
// 4 = 32.
int TerrainTriangles(const CityLayout& layout) {
    const int cells = layout.terrain.resolution() - 1;
    return 2 * cells * cells;
}

void MakeTree(CityLayout& layout) {
    layout.terrainTree =
        engine::TriangleTree::Build(*TerrainBuilder::MakeCollisionMesh(layout.terrain));
}

// Null means failure and ends the chain of conditions in Load; a wrong pixel count also marks the
// reader as failed.
std::shared_ptr<engine::Texture2D> ReadMinimap(engine::BinaryReader& in) {
    std::vector<engine::Color32> pixels;
    if (!in.Get(pixels)) return nullptr;
    const int size = MinimapImage::kSize;
    if (pixels.size() != static_cast<std::size_t>(size) * size) {
        in.Fail();
        return nullptr;
    }
    return MinimapImage::FromPixels(pixels);
}

}  // namespace

void CityCache::UseFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

const std::filesystem::path& CityCache::folder() {
    return Folder();
}

std::filesystem::path CityCache::FileFor(const CityParameters& params) {
    // Sixteen hex digits and the closing zero. The format pads, so a hash of 255 becomes
    // 00000000000000ff and names keep one length.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(HashOf(params)));
    return Folder() / ("city-" + std::to_string(kGeneratorVersion) + "-" + hash + ".bin");
}

CityCache::City CityCache::Make(const CityParameters& params) {
    City city;
    // A build without an id could take another build's city for its own.
    if (Folder().empty() || engine::BuildStamp::Id().empty()) {
        city.layout = CityGenerator::Generate(params);
        return city;
    }
    const std::filesystem::path file = FileFor(params);
    std::string why;
    if (Load(file, city, why)) {
        engine::Debug::Log("city cache " + file.string() + ": read");
        return city;
    }
    // A failed Load can leave part of the file's records in the city, so start again from an empty
    // one.
    city = City();
    city.layout = CityGenerator::Generate(params);
    // Save dereferences both the tree and the minimap, so both must be made before it runs.
    MakeTree(city.layout);
    city.minimap = MinimapImage::Draw(city.layout);
    Save(file, city, why);
    return city;
}

const CityCache::City& CityCache::FreeFlight() {
    static const City city = Make({});
    return city;
}

bool CityCache::Load(const std::filesystem::path& file, City& city, std::string& why) {
    engine::CacheFile::Contents contents = engine::CacheFile(file, Stamp()).Read();
    if (contents.state == engine::CacheFile::State::Read) {
        engine::BinaryReader in(contents.bytes);
        // Read in the order Save wrote. The tree's triangle count comes from the layout, so the
        // records must be in place first, and the first failure skips the rest. Bytes left over at
        // the end count as failure too.
        if (CityCodec::Read(in, city.layout) &&
            (city.layout.terrainTree = engine::TriangleTree::Read(in, TerrainTriangles(city.layout))) &&
            (city.minimap = ReadMinimap(in)) && in.atEnd()) {
            return true;
        }
        // The cache file could be read but its contents did not decode, so the log reports it as
        // damaged.
        contents.state = engine::CacheFile::State::Damaged;
    }
    why = engine::CacheFile::Describe(contents.state);
    if (contents.state == engine::CacheFile::State::Unreadable) why += " (" + contents.error + ")";
    return false;
}

void CityCache::Save(const std::filesystem::path& file, const City& city, const std::string& why) {
    engine::BinaryWriter out;
    CityCodec::Write(city.layout, out);
    city.layout.terrainTree->Write(out);
    out.Put(std::vector<engine::Color32>(city.minimap->GetPixels32().begin(),
                                         city.minimap->GetPixels32().end()));
    const std::string error = engine::CacheFile(file, Stamp()).Write(out.bytes());
    if (error.empty()) {
        engine::Debug::Log("city cache " + file.string() + " " + why +
                           ": generated the city and saved it");
    } else {
        engine::Debug::LogWarning("city cache " + file.string() + " " + why +
                                  " and cannot be saved (" + error +
                                  "): the city is generated at every start");
    }
}

}  // namespace city
