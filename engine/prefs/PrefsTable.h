#pragma once

#include "engine/prefs/PrefTypes.h"
#include "engine/prefs/SqliteConnection.h"

namespace engine {

// The store's one table. Values are kept as SQLite INTEGER, REAL or TEXT in an untyped column, so
// each comes back with the type it was written with.
class PrefsTable {
public:
    static constexpr std::string_view kUpsert =
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    static constexpr std::string_view kDelete = "DELETE FROM prefs WHERE key = ?1";
    static constexpr std::string_view kDeleteAll = "DELETE FROM prefs";

    static int Create(SqliteConnection& db);

    struct ReadResult {
        int rc = SQLITE_OK;  // the error that ended the scan, SQLITE_OK when it reached the end
        int skipped = 0;     // rows whose value is of no type a reader knows
    };
    // Adds rows to `values` in key order (or reverse order) until the end or the first error, so a
    // damaged table gives up every row in front of the damage.
    static ReadResult Read(SqliteConnection& db, bool descending, PrefMap& values);

    static void Bind(SqliteStatement& statement, int index, const PrefValue& value);
};

}  // namespace engine
