#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/Texture2D.h"
#include "world/CityLayout.h"
#include "world/CityParameters.h"

namespace city {

// The game's city kept between runs: what the generator makes of the city's parameters, the
// ground's collision tree and the minimap's picture, in one file of the cache folder named after
// the generator's version and a hash of the parameters. A sound file of this build gives the
// very city generating gives, record for record; a missing, stale, cut-short or damaged one is
// made again and saved, with one log line; a folder that takes no file gives one warning and
// the city is generated at every start.
class CityCache {
public:
    // Raise it when the generator makes another city of the same parameters, or the records
    // change; a new build of the game also makes the file stale.
    static constexpr int kGeneratorVersion = 1;

    // Where the city is kept; an empty folder (the default, and the game's --no-cache) generates
    // it in every process.
    static void UseFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();
    static std::filesystem::path FileFor(const CityParameters& params);

    struct City {
        CityLayout layout;  // with the ground's collision tree made
        // The minimap's picture, when it came with the file or was drawn to be saved in it.
        std::shared_ptr<engine::Texture2D> minimap;
    };
    // The city of `params`: read, or generated (and saved when there is a folder). Without a
    // folder only the records are made: the terrain builder makes the tree, the minimap's
    // resource draws its picture.
    static City Make(const CityParameters& params);
    // The game's city, made once per process on first use (after the folder is chosen).
    static const City& FreeFlight();

private:
    static bool Load(const std::filesystem::path& file, City& city, std::string& why);
    static void Save(const std::filesystem::path& file, const City& city, const std::string& why);
};

}  // namespace city
