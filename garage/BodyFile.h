#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// The painted body's file is replaced whole or not at all: the new bytes go to a temporary file
// beside it, reach the disk, and only then take its name, so a kill or a full disk at any moment
// leaves the old body byte for byte. A temporary file a killed save left behind is never read and
// is removed by the next save.
class BodyFile {
public:
    BodyFile() = delete;

    static std::filesystem::path TemporaryOf(const std::filesystem::path& path);
    // False, with why in `error`, when the file could not be replaced; it is then unchanged.
    static bool Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      std::string& error);

private:
    static bool WriteAll(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);
};
