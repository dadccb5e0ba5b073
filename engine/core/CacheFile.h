#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// One file of a cache folder: bytes the program could make again, kept between runs. It is
// written whole or not at all (a temporary file beside it, flushed to the disk, then renamed over
// it), so processes that share the folder never read half a file; and it is read back only when
// it is whole, undamaged (a checksum) and carries the stamp it is asked for (the build and the
// format that wrote it). Nothing in it is taken on trust.
class CacheFile {
public:
    enum class State { Read, Missing, Stale, CutShort, Damaged, Unreadable };
    struct Contents {
        State state = State::Missing;
        std::vector<std::uint8_t> bytes;  // what was stored, when read
        std::string error;                // why it could not be opened, when unreadable
    };

    CacheFile(std::filesystem::path path, std::string stamp);

    const std::filesystem::path& path() const { return path_; }
    Contents Read() const;
    // Empty when written; else why not (a read-only folder, a full disk ...).
    std::string Write(std::span<const std::uint8_t> bytes) const;
    // For a log line: "missing", "cut short", "written by another build" ...
    static const char* Describe(State state);

    // The checksum of the stored bytes: word by word, so megabytes cost little to check; one
    // flipped bit changes it. Also good for naming files after their inputs.
    static std::uint64_t Hash(std::span<const std::uint8_t> bytes);

    // $XDG_CACHE_HOME/<program>, else ~/.cache/<program>; empty when neither variable is set.
    static std::filesystem::path DefaultFolder(const std::string& program);

private:
    std::filesystem::path path_;
    std::string stamp_;
};

}  // namespace engine
