/*
 * Replaces a file by way of a temporary neighbour. Write clears any leftover, has WriteAll put the
 * bytes on disk, renames the result over the target and then syncs the folder. A failure up to the
 * rename removes the temporary file and leaves the target alone.
 */
#include "garage/BodyFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/prefs/PrefsFiles.h"

namespace {

// Reads errno, so call it straight after the failing call, before another one can change it.
std::string Why(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

std::filesystem::path BodyFile::TemporaryOf(const std::filesystem::path& path) {
    // The suffix goes after the whole name: body.png gives body.png.part. Staying in the same
    // folder keeps the rename within one file system, where it is atomic.
    return std::filesystem::path(path).concat(".part");
}

bool BodyFile::WriteAll(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Why("open");
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written; try again.
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        // write may take only part of the bytes, so the next round continues from there.
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (!ok) error = Why("write");
    // The data must be on disk before the rename, or a power cut could leave the new name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0) {
        error = Why("fsync");
        ok = false;
    }
    // The descriptor is closed on failure as well, but an earlier error keeps its message.
    if (::close(fd) != 0 && ok) {
        error = Why("close");
        ok = false;
    }
    return ok;
}

bool BodyFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string& error) {
    const std::filesystem::path temporary = TemporaryOf(path);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    if (!WriteAll(temporary, bytes, error)) {
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Why("rename");
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    // The rename is an entry in the folder, so the folder is synced too. A bare file name has no
    // parent and means the current one.
    engine::PrefsFiles::SyncFolder(path.parent_path().empty() ? "." : path.parent_path());
    return true;
}
