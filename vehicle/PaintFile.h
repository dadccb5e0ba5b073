#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class Texture2D;
}

// A car body painted in the garage, as the painting tool saves it: one JPEG file per car.
class PaintFile {
public:
    PaintFile() = delete;

    // The decoded paint, or null (with one log line) when there is no such file or it is not a
    // whole JPEG image; the body then keeps the texture it was made with.
    static std::shared_ptr<engine::Texture2D> Load(const std::filesystem::path& path);
};
