/*
 * Maps a whole regular file for reading and ties the mapping to one owner. Open gives a full
 * mapping or an empty object, and a move empties its source, so each mapping is released once.
 */
#include "engine/core/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace engine {

MappedFile MappedFile::Open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info {};
    void* data = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file is left at MAP_FAILED and ends as an empty
    // object.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd,
                      0);
    }
    // The mapping keeps the file's pages reachable on its own.
    ::close(fd);
    if (data == MAP_FAILED) return {};
    return {static_cast<const unsigned char*>(data), static_cast<std::size_t>(info.st_size)};
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        // The old mapping must go before its pointer is overwritten; the check above keeps a
        // self-move from unmapping its own data.
        Unmap();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    Unmap();
}

void MappedFile::Unmap() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
}

}  // namespace engine
