#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Material;
class Texture;
class Texture2D;
}  // namespace engine

// A car body painted in the garage, as the painting tool saves it: one JPEG file per car, named
// after the car's ID in the app's data folder.
class PaintFile {
public:
    PaintFile() = delete;

    static std::filesystem::path PathOf(const std::string& carId);
    // "car3" is car 3; an ID of another shape is 0.
    static int CarNumber(const std::string& carId);
    // The decoded paint, or null (with one log line, and why in `reason`) when there is no such
    // file or it is not a whole JPEG image.
    static std::shared_ptr<engine::Texture2D> Load(const std::filesystem::path& path,
                                                   std::string& reason);
    // Puts car `carId`'s painted body on `material`, or `fallback` when the file is missing or
    // unusable (a null fallback leaves the material's texture), and writes the `body` trace line.
    // True when the file was used.
    static bool Apply(engine::Material& material, const std::string& carId,
                      std::shared_ptr<engine::Texture> fallback);
};
