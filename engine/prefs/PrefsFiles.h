#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// A database file travels with its "-wal" and "-shm" companions: whoever copies, moves or deletes
// one without the others hands SQLite a log that belongs to another file.
class PrefsFiles {
public:
    static std::filesystem::path WithSuffix(const std::filesystem::path& path,
                                            std::string_view suffix);
    static std::array<std::filesystem::path, 2> Companions(const std::filesystem::path& path);
    static bool AnyCompanionExists(const std::filesystem::path& path);
    static bool AnyExists(const std::filesystem::path& path);
    static void Remove(const std::filesystem::path& path);
    // Renames the file and its companions, the main file last; stops at the first failure.
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::error_code& error);
    // An SQLite URI for `path`; `query` is appended after '?' when not empty.
    static std::string Uri(const std::filesystem::path& path, std::string_view query = {});
    // Makes a rename in `folder` survive a power loss.
    static void SyncFolder(const std::filesystem::path& folder);
};

}  // namespace engine
