/*
 * Turns rows of the prefs table into PrefValue variants and back. Read steps a key-ordered SELECT
 * and hands each value cell to Decode, which picks the variant's type from the cell's storage
 * class; the result is merged into the caller's map. Bind goes the other way, from a variant to a
 * statement parameter. A row that cannot be decoded is counted and passed over, so one bad value
 * does not end the scan.
 */
#include "engine/prefs/PrefsTable.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

bool Decode(sqlite3_stmt* row, int column, PrefValue& value) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(row, column);
            // SQLite integers have 64 bits, so a cell can hold 3000000000 where an int cannot;
            // such a value is refused, not narrowed to a different number.
            if (number < std::numeric_limits<int>::min() ||
                number > std::numeric_limits<int>::max())
                return false;
            value = static_cast<int>(number);
            return true;
        }
        case SQLITE_FLOAT: {
            const auto real = static_cast<float>(sqlite3_column_double(row, column));
            // Tested after narrowing, so that a REAL too large for a float, such as 1e300, is
            // refused along with a stored infinity.
            if (!std::isfinite(real)) return false;
            value = real;
            return true;
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
            value = std::string(text, sqlite3_column_bytes(row, column));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

int PrefsTable::Create(SqliteConnection& db) {
    return db.Exec(
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) "
        "WITHOUT ROWID");
}

PrefsTable::ReadResult PrefsTable::Read(SqliteConnection& db, bool descending, PrefMap& values) {
    ReadResult result;
    SqliteStatement statement =
        db.Prepare(descending ? "SELECT key, value FROM prefs ORDER BY key DESC"
                              : "SELECT key, value FROM prefs ORDER BY key",
                   result.rc);
    if (result.rc != SQLITE_OK) return result;
    while ((result.rc = statement.Step()) == SQLITE_ROW) {
        sqlite3_stmt* row = statement.get();
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            ++result.skipped;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                        sqlite3_column_bytes(row, 0));
        // A key already in the map is overwritten, while a row that fails to decode leaves the
        // map's earlier entry alone.
        if (PrefValue value; Decode(row, 1, value))
            values.insert_or_assign(std::move(key), std::move(value));
        else
            ++result.skipped;
    }
    // Any other code stays in rc as the error, with the rows read before it already in the map.
    if (result.rc == SQLITE_DONE) result.rc = SQLITE_OK;
    return result;
}

void PrefsTable::Bind(SqliteStatement& statement, int index, const PrefValue& value) {
    if (const int* number = std::get_if<int>(&value))
        statement.BindInt(index, *number);
    else if (const float* real = std::get_if<float>(&value))
        statement.BindDouble(index, *real);
    else
        statement.BindText(index, std::get<std::string>(value));
}

}  // namespace engine
