#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

namespace engine {

// A file's bytes mapped read-only: pages come in from the page cache as they are read and are
// shared with every process that maps the same file, so a large file that is read here and
// there (a font with tens of thousands of glyphs) costs only the pages touched.
class MappedFile {
public:
    // Empty when the path is not a regular file, is empty or cannot be mapped.
    static MappedFile Open(const std::filesystem::path& path);

    MappedFile() = default;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const unsigned char> bytes() const { return {data_, size_}; }
    bool empty() const { return size_ == 0; }

private:
    MappedFile(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    void Unmap();

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace engine
