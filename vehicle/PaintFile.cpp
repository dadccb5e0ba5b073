/*
 * Finds a car's painted JPEG, decodes it to a texture and puts it on the body material. Apply is
 * the whole path: PathOf names the file, Load checks, reads and decodes it, and the fallback steps
 * in when Load returns null. The reason string travels from Load through Apply into the trace
 * line, and is empty when the file was used.
 */
#include "vehicle/PaintFile.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace {

// Null means the file could not be opened; an empty file gives an empty vector, which still goes
// through the format check.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

void TraceBody(const std::string& carId, bool fromFile, const engine::Texture* texture,
               const std::string& reason) {
    engine::Trace::Emit("body")
        .Int("car", PaintFile::CarNumber(carId))
        .Str("scene", engine::SceneManager::GetActiveScene().name())
        .Str("source", fromFile ? "file" : "default")
        .Int("width", texture ? texture->width() : 0)
        .Int("height", texture ? texture->height() : 0)
        .Str("reason", reason);
}

}  // namespace

// The digits must run to the end of the ID: "car12" gives 12, while "car12b", a bare "car" or a
// number too large for an int gives 0.
int PaintFile::CarNumber(const std::string& carId) {
    if (carId.rfind("car", 0) != 0) return 0;
    int number = 0;
    const char* end = carId.data() + carId.size();
    const auto [ptr, error] = std::from_chars(carId.data() + 3, end, number);
    return error == std::errc() && ptr == end ? number : 0;
}

std::filesystem::path PaintFile::PathOf(const std::string& carId) {
    return std::filesystem::path(engine::Application::persistentDataPath()) / (carId + ".jpg");
}

std::shared_ptr<engine::Texture2D> PaintFile::Load(const std::filesystem::path& path,
                                                   std::string& reason) {
    // The error_code overload does not throw, so a path that cannot be examined is treated like a
    // missing file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        engine::Debug::Log("no painted body at " + path.string() + "; the car keeps its own paint");
        reason = "no file";
        return nullptr;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = ReadFile(path);
    // Set in advance for the case where the file cannot be opened; the branches below replace it
    // when there are bytes to look at.
    reason = "cannot be read";
    std::optional<engine::DecodedImage> image;
    // The painting tool writes JPEG only; anything else under that name is not ours.
    if (bytes && engine::ImageCodec::Detect(*bytes) != engine::ImageFormat::Jpeg) {
        reason = "is not a JPEG file";
    } else if (bytes) {
        image = engine::ImageCodec::Decode(*bytes, reason);
    }
    if (!image) {
        engine::Debug::LogWarning("painted body " + path.string() + " " + reason +
                                  "; the car keeps its own paint");
        return nullptr;
    }
    // Success must not carry the text set in advance above into the trace.
    reason.clear();
    auto texture = std::make_shared<engine::Texture2D>(image->width, image->height,
                                                       engine::TextureFormat::RGB24);
    texture->SetPixels32(image->pixels);
    texture->Apply();
    texture->Compress(false);
    return texture;
}

bool PaintFile::Apply(engine::Material& material, const std::string& carId,
                      std::shared_ptr<engine::Texture> fallback) {
    std::string reason;
    std::shared_ptr<engine::Texture2D> paint = Load(PathOf(carId), reason);
    // Noted before the pointer is moved into the material, because the trace and the return value
    // need it afterwards.
    const bool fromFile = paint != nullptr;
    if (fromFile) {
        material.SetMainTexture(std::move(paint));
    } else if (fallback) {
        material.SetMainTexture(std::move(fallback));
    }
    // Reports the texture the material ends up with, whether painted, fallback or its earlier one;
    // with none the size is traced as 0 by 0.
    TraceBody(carId, fromFile, material.mainTexture().get(), reason);
    return fromFile;
}
