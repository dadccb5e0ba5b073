/*
 * Keeps notifications in one SQLite table, a row per id, so that they outlast the process. Open
 * checks the file and replaces one it cannot use; Put writes a row and Select reads rows through
 * Read. TakeDue joins the two: it collects what is due, then moves each repeating entry on and
 * deletes the others. Icons are stored as PNG and pass through Flipped on the way in and on the
 * way out.
 */
#include "services/NotificationSchedule.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/prefs/PrefsFiles.h"
#include "engine/render/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

// The primary key on `id` is what lets Put replace an earlier notification. Only `icon` may be
// null, which means no picture.
constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS schedule (id INTEGER PRIMARY KEY, title TEXT NOT NULL, "
    "body TEXT NOT NULL, fire_ms INTEGER NOT NULL, repeat_ms INTEGER NOT NULL, icon BLOB)";
// Read takes the columns by position, 0 to 5, so this order and Read must change together. The
// trailing space lets a WHERE clause follow directly.
constexpr const char* columns = "SELECT id, title, body, fire_ms, repeat_ms, icon FROM schedule ";

// Rows of the notification's icon run top first; a picture file keeps them the other way.
std::vector<engine::Color32> Flipped(const std::vector<engine::Color32>& rows, int width,
                                     int height) {
    // Flipping twice restores the order, so the same function serves both storing and reading.
    std::vector<engine::Color32> flipped;
    flipped.reserve(rows.size());
    for (int row = height - 1; row >= 0; --row) {
        const auto begin = rows.begin() + static_cast<std::ptrdiff_t>(row) * width;
        flipped.insert(flipped.end(), begin, begin + width);
    }
    return flipped;
}

// Returns a copy, because SQLite's pointer holds only until the statement moves on. A NULL column
// gives a null pointer, which must not reach std::string.
std::string Text(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::unique_ptr<NotificationSchedule> NotificationSchedule::Open(const fs::path& dataDir) {
    const fs::path path = dataDir / fileName;
    engine::SqliteConnection db;
    // These flags create a missing file, so a first run passes here and does not count as a
    // failure.
    if (db.Open(engine::PrefsFiles::Uri(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) ==
            SQLITE_OK &&
        Prepare(db)) {
        return std::unique_ptr<NotificationSchedule>(new NotificationSchedule(std::move(db)));
    }
    engine::Debug::LogWarning("Notifications: the schedule " + path.string() + " could not be read (" +
                              db.errorMessage() + "); starting an empty one");
    // Closed before the file is removed, since some systems refuse to delete an open file. The
    // warning comes earlier still, as it takes its error text from this connection.
    db.Close();
    engine::PrefsFiles::Remove(path);
    engine::SqliteConnection fresh;
    if (fresh.Open(engine::PrefsFiles::Uri(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) ==
            SQLITE_OK &&
        Prepare(fresh)) {
        return std::unique_ptr<NotificationSchedule>(new NotificationSchedule(std::move(fresh)));
    }
    // Even a new file could not be used; the caller gets null and has to do without a schedule.
    return nullptr;
}

bool NotificationSchedule::Prepare(engine::SqliteConnection& db) {
    int rc = SQLITE_OK;
    // SQLite answers this check with the single word "ok" when it finds no damage; other text
    // describes the problem.
    if (db.QueryText("PRAGMA quick_check", rc) != "ok" || rc != SQLITE_OK) return false;
    if (db.Exec(createTable) != SQLITE_OK) return false;
    // CREATE TABLE IF NOT EXISTS leaves a table that is already there alone, so this query tests
    // that it can really be read.
    db.QueryText("SELECT count(*) FROM schedule", rc);
    return rc == SQLITE_OK;
}

bool NotificationSchedule::Exec(const std::string& sql) {
    if (db_.Exec(sql) == SQLITE_OK) return true;
    engine::Debug::LogWarning("Notifications: " + db_.errorMessage());
    return false;
}

bool NotificationSchedule::Put(const Entry& entry) {
    int rc = SQLITE_OK;
    // A row with the same id is replaced as a whole, its old icon included, even when the new
    // entry has none.
    engine::SqliteStatement put = db_.Prepare(
        "INSERT OR REPLACE INTO schedule (id, title, body, fire_ms, repeat_ms, icon) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        rc);
    if (rc != SQLITE_OK) {
        engine::Debug::LogWarning("Notifications: " + db_.errorMessage());
        return false;
    }
    const LocalNotification& n = entry.notification;
    put.BindInt(1, entry.id);
    put.BindText(2, n.title);
    put.BindText(3, n.text);
    put.BindInt(4, entry.fireAtMs);
    put.BindInt(5, entry.repeatMs);
    std::vector<std::uint8_t> png;
    if (n.hasIcon()) png = engine::ImageCodec::EncodePng(Flipped(n.icon, n.iconWidth, n.iconHeight),
                                                        n.iconWidth, n.iconHeight);
    // Also true when encoding gave nothing: the notification is then kept without its picture
    // instead of being lost.
    if (png.empty()) {
        sqlite3_bind_null(put.get(), 6);
    } else {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the binding does not
        // depend on `png` afterwards.
        sqlite3_bind_blob(put.get(), 6, png.data(), static_cast<int>(png.size()), SQLITE_TRANSIENT);
    }
    // An INSERT returns no rows, so success is SQLITE_DONE, not SQLITE_ROW.
    if (put.Step() == SQLITE_DONE) return true;
    engine::Debug::LogWarning("Notifications: cannot schedule " + std::to_string(entry.id) + " (" +
                              db_.errorMessage() + ")");
    return false;
}

NotificationSchedule::Entry NotificationSchedule::Read(engine::SqliteStatement& row) {
    sqlite3_stmt* s = row.get();
    Entry entry;
    entry.id = sqlite3_column_int(s, 0);
    entry.notification = LocalNotification(Text(s, 1), Text(s, 2));
    entry.fireAtMs = sqlite3_column_int64(s, 3);
    entry.repeatMs = sqlite3_column_int64(s, 4);
    // The blob is fetched before its size, the order SQLite advises, and is decoded before the
    // next step makes the pointer invalid.
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, 5));
    const int size = sqlite3_column_bytes(s, 5);
    std::string error;
    if (bytes && size > 0) {
        // A picture that cannot be decoded leaves the icon empty; title, text and times are still
        // returned.
        if (auto image = engine::ImageCodec::Decode({bytes, static_cast<std::size_t>(size)}, error)) {
            entry.notification.icon = Flipped(image->pixels, image->width, image->height);
            entry.notification.iconWidth = image->width;
            entry.notification.iconHeight = image->height;
        }
    }
    return entry;
}

std::vector<NotificationSchedule::Entry> NotificationSchedule::Select(const std::string& where,
                                                                      std::int64_t nowMs) {
    int rc = SQLITE_OK;
    // The longest due come first and equal times go by id, so the order is the same on each read.
    // A failed query looks like an empty schedule.
    engine::SqliteStatement query = db_.Prepare(columns + where + " ORDER BY fire_ms, id", rc);
    std::vector<Entry> entries;
    if (rc != SQLITE_OK) return entries;
    // Only a WHERE clause brings a placeholder; All passes an empty one, and its 0 goes unused.
    if (!where.empty()) query.BindInt(1, nowMs);
    while (query.Step() == SQLITE_ROW) entries.push_back(Read(query));
    return entries;
}

std::vector<NotificationSchedule::Entry> NotificationSchedule::All() {
    return Select("", 0);
}

std::vector<NotificationSchedule::Entry> NotificationSchedule::TakeDue(std::int64_t nowMs) {
    // The list is complete before the loop writes, so no query is still running over the table
    // while rows change.
    std::vector<Entry> due = Select("WHERE fire_ms <= ?", nowMs);
    for (Entry& entry : due) {
        if (entry.repeatMs > 0) {
            // Skips every repeat already past, so a long absence returns the entry once. Due at
            // 1000 and repeating every 500, at 2300: 1300 / 500 + 1 = 3, next at 2500. At exactly
            // 1000 it gives 1, next at 1500, so the new time is later than now.
            const std::int64_t missed = (nowMs - entry.fireAtMs) / entry.repeatMs + 1;
            // A copy is moved on, so the returned entry keeps the time at which it fell due.
            Entry next = entry;
            next.fireAtMs = entry.fireAtMs + missed * entry.repeatMs;
            Put(next);
        } else {
            // Zero counts as no repeat just as -1 does, which also keeps the division above from
            // dividing by zero.
            Exec("DELETE FROM schedule WHERE id = " + std::to_string(entry.id));
        }
    }
    return due;
}
