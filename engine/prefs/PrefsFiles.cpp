/*
 * Treats a database file and its two companions as one unit for checking, removing and moving, and
 * builds the SQLite URIs used to open it. Companions names the two extra files and the other
 * functions build on it. Checks look at a link itself, not its target, so a dangling link still
 * counts as an existing file.
 */
#include "engine/prefs/PrefsFiles.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

fs::path PrefsFiles::WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    // Appends to the file name itself, where the / operator would add a path component.
    result += std::string(suffix);
    return result;
}

std::array<fs::path, 2> PrefsFiles::Companions(const fs::path& path) {
    return {WithSuffix(path, "-wal"), WithSuffix(path, "-shm")};
}

bool PrefsFiles::AnyCompanionExists(const fs::path& path) {
    std::error_code error;
    for (const fs::path& companion : Companions(path))
        if (fs::exists(fs::symlink_status(companion, error))) return true;
    return false;
}

bool PrefsFiles::AnyExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error)) || AnyCompanionExists(path);
}

// Files that are missing or cannot be removed are passed over silently.
void PrefsFiles::Remove(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    for (const fs::path& companion : Companions(path)) fs::remove(companion, error);
}

bool PrefsFiles::Move(const fs::path& from, const fs::path& to, std::error_code& error) {
    const auto fromCompanions = Companions(from);
    const auto toCompanions = Companions(to);
    // The main file goes last: while it is still in place, the move has yet to happen.
    const fs::path sources[] = {fromCompanions[0], fromCompanions[1], from};
    const fs::path targets[] = {toCompanions[0], toCompanions[1], to};
    for (int i = 0; i < 3; ++i) {
        // A missing file is skipped, even the main one, so a log left without its database can be
        // moved too.
        if (!fs::exists(fs::symlink_status(sources[i], error))) continue;
        fs::rename(sources[i], targets[i], error);
        if (error) return false;
    }
    // Checking for a missing file can leave an error code behind, which is not a failure of the
    // move.
    error.clear();
    return true;
}

std::string PrefsFiles::Uri(const fs::path& path, std::string_view query) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        // In a URI these characters start an escape, the query and the fragment; a '#' in the path
        // becomes "%23".
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 15];
        } else {
            uri += c;
        }
    }
    if (!query.empty()) uri.append("?").append(query);
    return uri;
}

void PrefsFiles::SyncFolder(const fs::path& folder) {
    // The parent path of a bare file name is empty and stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine
