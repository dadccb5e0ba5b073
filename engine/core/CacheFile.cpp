/*
 * Stores one blob of bytes behind a header and reads it back only if the header and checksum
 * agree. Write puts magic, stamp, length and hash ahead of the bytes in a temporary file and
 * renames that over the real path. Read loads the whole file, has CheckHeader test the same fields
 * in the same order, then hashes what follows. The header layout therefore lives in two places,
 * and a change to one must be made in the other.
 */
#include "engine/core/CacheFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/BinaryReader.h"
#include "engine/core/BinaryWriter.h"

namespace engine {

namespace {

constexpr std::uint64_t kMagic = 0x3130454843414321ull;  // "!CACHE01" in the file
// Larger than anything the program keeps: a bigger file is not one of its own.
constexpr std::uint64_t kLargest = std::uint64_t{1} << 30;

}  // namespace

std::uint64_t CacheFile::Hash(std::span<const std::uint8_t> bytes) {
    // The length seeds the hash. Full 8-byte words are mixed first and the tail byte by byte, so
    // 20 bytes take two word steps and four byte steps. The memcpy allows data at any alignment,
    // and words are taken in the machine's own byte order.
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 29);
}

namespace {

std::string ErrorText(int error) {
    return std::strerror(error);
}

// One write call may take just part of the buffer, so the loop goes on from what was accepted. An
// interrupted call is retried; an empty span succeeds without a call.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// False on a read error; a file that shrank meanwhile keeps what was there.
bool ReadAll(int fd, std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return true;
}

// The header before the stored bytes; Stale and CutShort as soon as they show.
CacheFile::State CheckHeader(BinaryReader& in, const std::string& stamp, std::uint64_t& size,
                             std::uint64_t& sum) {
    using State = CacheFile::State;
    std::uint64_t magic = 0;
    if (!in.Get(magic)) return State::CutShort;
    if (magic != kMagic) return State::Damaged;
    std::string written;
    if (!in.Get(written)) return State::CutShort;
    // The stamp is compared before the lengths, so a file from another build counts as Stale even
    // when the rest of it is cut off.
    if (written != stamp) return State::Stale;
    if (!in.Get(size) || !in.Get(sum)) return State::CutShort;
    // With a stored size of 100, 60 bytes left means CutShort, 130 left means Damaged, and exactly
    // 100 passes on to the checksum.
    if (in.left() < size) return State::CutShort;
    return in.left() == size ? State::Read : State::Damaged;
}

}  // namespace

CacheFile::CacheFile(std::filesystem::path path, std::string stamp)
    : path_(std::move(path)), stamp_(std::move(stamp)) {}

CacheFile::Contents CacheFile::Read() const {
    Contents contents;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        contents.state = errno == ENOENT || errno == ENOTDIR ? State::Missing : State::Unreadable;
        contents.error = ErrorText(errno);
        return contents;
    }
    struct stat info {};
    // Opening a directory for reading can succeed, hence the check for a regular file. The size
    // limit comes before the buffer is allocated, so an odd file cannot demand more than 1 GiB.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) > kLargest) {
        ::close(fd);
        contents.state = State::Damaged;
        return contents;
    }
    std::vector<std::uint8_t> file(static_cast<std::size_t>(info.st_size));
    const bool whole = ReadAll(fd, file);
    // Taken before close, which may change errno; the text is cleared below when the read went
    // well.
    contents.error = ErrorText(errno);
    ::close(fd);
    if (!whole) {
        contents.state = State::Unreadable;
        return contents;
    }
    contents.error.clear();
    BinaryReader in(file);
    std::uint64_t size = 0, sum = 0;
    contents.state = CheckHeader(in, stamp_, size, sum);
    if (contents.state != State::Read) return contents;
    // What the reader has left is exactly the stored bytes, so the difference is the header
    // length: a 150-byte file with 100 left starts at 50.
    const std::size_t start = file.size() - in.left();
    if (Hash(std::span(file).subspan(start)) != sum) {
        contents.state = State::Damaged;
        return contents;
    }
    file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(start));
    contents.bytes = std::move(file);
    return contents;
}

std::string CacheFile::Write(std::span<const std::uint8_t> bytes) const {
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    if (error) return error.message();
    BinaryWriter header;
    header.Put(kMagic);
    header.Put(stamp_);
    header.Put(static_cast<std::uint64_t>(bytes.size()));
    header.Put(Hash(bytes));
    // The temporary file sits in the same folder because rename cannot cross file systems. mkstemp
    // overwrites the X's in place with a unique ending, so writers running at once do not share a
    // file.
    std::string temporary = path_.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return ErrorText(errno);
    // The data is flushed before the rename, so that after a crash the final name does not point
    // at contents that never reached the disk.
    bool written = WriteAll(fd, header.bytes()) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int failure = errno;
    // close can report a late write error. It counts only if nothing failed earlier, so the first
    // cause is the one returned.
    if (::close(fd) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (written && ::rename(temporary.c_str(), path_.c_str()) == 0) return {};
    if (written) failure = errno;
    ::unlink(temporary.c_str());
    return ErrorText(failure);
}

const char* CacheFile::Describe(State state) {
    switch (state) {
        case State::Read:
            return "read";
        case State::Missing:
            return "missing";
        case State::Stale:
            return "written by another build";
        case State::CutShort:
            return "cut short";
        case State::Damaged:
            return "damaged";
        case State::Unreadable:
            return "unreadable";
    }
    return "unknown";
}

std::filesystem::path CacheFile::DefaultFolder(const std::string& program) {
    // A variable that is set but empty counts as unset. With only HOME=/root, the program "game"
    // gets /root/.cache/game.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / program;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".cache" / program;
    return {};
}

}  // namespace engine
