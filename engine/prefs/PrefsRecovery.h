#pragma once

#include <filesystem>
#include <system_error>

#include "engine/prefs/PrefTypes.h"

namespace engine {

// Reads what it can from a store that cannot be used as it is, and moves damaged stores aside.
// Neither ever writes to the store's own files.
class PrefsRecovery {
public:
    struct Rows {
        PrefMap values;
        int rc = 0;       // SQLite result of the read, SQLITE_OK when every row was read
        int skipped = 0;  // rows of no known type
    };

    // Every row that can still be read from the store at `path` and its write-ahead log.
    static Rows Salvage(const std::filesystem::path& path);
    // The rows of a store that this process may read but not write.
    static Rows ReadOnly(const std::filesystem::path& path);
    // Renames the store and its companions to "<name>.damaged-<UTC date and time>", with "-2",
    // "-3"... when an earlier damaged copy has that name; returns the new main file name.
    static bool MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo,
                          std::error_code& error);
};

}  // namespace engine
